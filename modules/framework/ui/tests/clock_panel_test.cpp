// The clock page as a catalogue entry makes it: the gateway family's ids
// without a variant table, the module's own with one (KQ-10's "RTU Clock":
// controls from 1700, clock timer 1715, messages 863 and 828); the time
// zone list the devices' time clients show; and the page in a real sheet
// behind another page: its clock ticks leave the sheet alone until it is
// shown again.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <map>

#include "modules/framework/ui/clock_panel.h"
#include "modules/framework/ui/property_sheet.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fw::CRTCDlg;

TEST(FrameworkClockPage, TheEntrysVariantTableNumbersThePage) {
  qrv::test::EnsureWxApp();
  static const fw::ClockPageIds kRtuClock{603, "RTU Clock", 1700, 1715, 863, 828, true};
  static const fw::ClockPageIds kOwnDialog{612, "Clock", 1800, 1815};
  const struct {
    const fw::ClockPageIds* variant;
    int dialogId;
    const char* caption;
    int pcRadio, timeZone;
  } cases[] = {
      {nullptr, 603, "NTP", 1710, 1724},
      {&kRtuClock, 603, "RTU Clock", 1700, 1714},
      {&kOwnDialog, 612, "Clock", 1800, 1814},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    fw::PageEntry entry{c.dialogId, c.caption, false, c.variant};
    const std::unique_ptr<CRTCDlg> page = fw::ui::MakeClockPage(entry);
    EXPECT_EQ(page->DialogId(), c.dialogId);
    EXPECT_EQ(page->Caption(), c.caption);
    EXPECT_EQ(page->Id(CRTCDlg::IDC_PC), c.pcRadio);
    EXPECT_EQ(page->Id(CRTCDlg::IDC_TIME_ZONE), c.timeZone);
  }
}

TEST(FrameworkClockPage, TheTimeZoneListNamesTheZonesWithABlankAfterTheLabel) {
  qrv::test::EnsureWxApp();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Zones");
  wxChoice* zones = fw::ui::NewTimeZoneChoice(frame, 1724);
  EXPECT_EQ(zones->GetId(), 1724);
  ASSERT_EQ(zones->GetCount(), 74u);
  EXPECT_TRUE(zones->GetString(0).StartsWith("(GMT-12:00) Eniwetok, Kwajalein"));
  EXPECT_TRUE(zones->GetString(48).StartsWith("(GMT+05:45) Kathmandu"));
  EXPECT_TRUE(zones->GetString(73).StartsWith("(GMT+13:00) Nuku'alofa"));
  EXPECT_EQ(zones->GetSelection(), wxNOT_FOUND);
  frame->Destroy();
  qrv::test::Pump();
}

struct SetClock : fw::LocalClock {
  fw::WallTime now{2024, 3, 1, 11, 34, 56};
  fw::WallTime Now() override { return now; }
};

// Ticks by hand: the test is the timer.
struct HandTimer : fw::PageTimer {
  void SetTimer(int, int) override {}
  void KillTimer(int) override {}
};

struct ClockAndTimer {
  SetClock clock;
  HandTimer timer;
};

struct ClockPageOnSetClock : private ClockAndTimer, public CRTCDlg {
  ClockPageOnSetClock() : CRTCDlg(clock, timer) {}
  SetClock& Clock() { return clock; }
};

// Counts the size and paint events of a window and the windows inside it.
class LayoutCounter : public wxEventFilter {
 public:
  explicit LayoutCounter(wxWindow* watched) : m_watched(watched) { wxEvtHandler::AddFilter(this); }
  ~LayoutCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_SIZE && type != wxEVT_PAINT) return Event_Skip;
    for (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject()); w; w = w->GetParent()) {
      if (w == m_watched) {
        ++(type == wxEVT_SIZE ? sizes : paints);
        break;
      }
    }
    return Event_Skip;
  }
  int sizes = 0, paints = 0;

 private:
  wxWindow* m_watched;
};

wxString Label(wxWindow& sheet, int id) {
  auto* text = dynamic_cast<wxStaticText*>(sheet.FindWindow(id));
  return text ? text->GetLabel() : wxString("(no label)");
}

TEST(FrameworkClockPage, AHiddenPageLeavesTheSheetAloneAndShowsThePcClockWhenShownAgain) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  std::vector<fw::ui::SheetPage> pages(2);
  pages[0].caption = "NTP";
  pages[0].page = std::make_unique<ClockPageOnSetClock>();
  pages[0].makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
    return new fw::ui::CRTCPanel(parent, static_cast<CRTCDlg&>(page), sheet);
  };
  pages[1].caption = "Other";
  pages[1].page = std::make_unique<fw::SettingsPage>(604, "Other");
  auto& rtc = *static_cast<ClockPageOnSetClock*>(pages[0].page.get());
  fw::ui::PropertySheet sheet(nullptr, "Clock", std::move(pages), h.ui);
  wxNotebook& book = *sheet.Notebook();
  const int pcTime = CRTCDlg::IDC_PC_TIME, pcDate = CRTCDlg::IDC_PC_DATE, pcWeek = CRTCDlg::IDC_PC_WEEK;
  std::unique_ptr<LayoutCounter> counter;
  fwuitest::Steps steps;
  steps.Add([&] {
    ASSERT_EQ(book.GetSelection(), 0);
    EXPECT_EQ(Label(sheet, pcTime), "AM 11:34:56");
    qrv::test::SaveScreenshot(&sheet, "clock_page_pc_row");
    book.SetSelection(1);
  });
  steps.Add([] {});  // the page in front is painted
  steps.Add([&] {
    ASSERT_EQ(book.GetSelection(), 1);
    counter = std::make_unique<LayoutCounter>(book.GetPage(1));
    rtc.Clock().now = {2024, 3, 1, 11, 34, 57};
    rtc.OnTimer();
  });
  steps.Add([&] {
    rtc.Clock().now = {2024, 3, 2, 13, 30, 0};
    rtc.OnTimer();
  });
  steps.Add([&] {
    // Behind the other page the row keeps what it showed, and the page in
    // front was not laid out or painted again (a changed label repainted it).
    EXPECT_EQ(Label(sheet, pcTime), "AM 11:34:56");
    EXPECT_EQ(counter->sizes, 0);
    EXPECT_EQ(counter->paints, 0);
    counter.reset();
    book.SetSelection(0);
  });
  steps.Add([&] {
    ASSERT_EQ(book.GetSelection(), 0);
    EXPECT_EQ(Label(sheet, pcDate), " 2024/ 3/ 2");
    EXPECT_EQ(Label(sheet, pcTime), "PM 01:30:00");
    EXPECT_EQ(Label(sheet, pcWeek), "Saturday");
    // In front, every tick shows.
    rtc.Clock().now = {2024, 3, 2, 13, 30, 1};
    rtc.OnTimer();
    EXPECT_EQ(Label(sheet, pcTime), "PM 01:30:01");
    sheet.EndModal(wxID_CANCEL);
  });
  steps.Start();
  sheet.ShowModal();
  EXPECT_TRUE(steps.Done());
}

}  // namespace
