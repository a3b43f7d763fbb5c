// The clock page as a catalogue entry makes it: the gateway family's ids
// without a variant table, the module's own with one (KQ-10's "RTU Clock":
// controls from 1700, clock timer 1715, messages 863 and 828); and the time
// zone list the devices' time clients show.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include "modules/framework/ui/clock_panel.h"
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

}  // namespace
