// The Monitor page in a real sheet over a scripted KQ-30 (firmware 1.55,
// serial master, Ethernet): the word monitor polls and shows the scripted
// Modbus values, and a tab change by the user, with a real mouse click or
// with Ctrl+PageUp / Ctrl+PageDown, sends the hidden monitor its leave
// notice, which stops its timer and its polling. The changes of the inner
// tabs stay inside the page: the sheet keeps showing the Monitor page (its
// second). Keeps a screenshot of the word monitor running.
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/tab_sheet.h"
#include "modules/framework/ui/tests/support/sheet_fixture.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "modules/gateway/ui/gateway_pages.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "support/wx_test_app.h"

namespace {

using gwtest::Bytes;

// Stands between a monitor page and its panel's wx timer: records what the
// page asks of the timer and passes it on.
class TimerSpy : public fw::PageTimer {
 public:
  explicit TimerSpy(fw::PageTimer* real) : m_real(real) {}
  void SetTimer(int id, int ms) override {
    log.push_back("set " + std::to_string(ms));
    if (m_real) m_real->SetTimer(id, ms);
  }
  void KillTimer(int id) override {
    log.push_back("kill");
    if (m_real) m_real->KillTimer(id);
  }
  std::vector<std::string> log;

 private:
  fw::PageTimer* m_real;
};

// Block 44: list tags 0x8064 at 4 and 406; the bit list's first entry
// (3 points of station 1 from 0x0010, kind digit 1) at 6 and 808, the word
// list's (2 points of station 1 from 0x0100, kind digit 4) at 408 and 908.
Bytes Block44() {
  Bytes b(1008, 0);
  const std::pair<std::size_t, Bytes> fields[] = {
      {4, {0x80, 0x64}},    {6, {3, 1, 0x00, 0x10}},   {808, {1}},
      {406, {0x80, 0x64}},  {408, {2, 1, 0x01, 0x00}}, {908, {4}},
  };
  for (const auto& [offset, bytes] : fields) std::copy(bytes.begin(), bytes.end(), b.begin() + offset);
  return b;
}

// The middle of tab `index`, found by the notebook's own hit test.
wxPoint TabPoint(wxNotebook& tabs, int index) {
  wxRect hits;
  for (int x = 2; x < tabs.GetSize().x; x += 2)
    for (int y = 2; y < 40; y += 2)
      if (tabs.HitTest(wxPoint(x, y)) == index) hits.Union(wxRect(x, y, 1, 1));
  if (hits.IsEmpty()) return wxDefaultPosition;
  return tabs.ClientToScreen(wxPoint(hits.x + hits.width / 2, hits.y + hits.height / 2));
}

// What the push-like box does when the user presses it.
void Toggle(wxWindow& sheet, int id, bool on) {
  auto* box = dynamic_cast<wxToggleButton*>(sheet.FindWindow(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetValue(on);
  fwuitest::Notify(box, wxEVT_TOGGLEBUTTON, on);
}

std::string Label(wxWindow& sheet, int id) {
  wxWindow* w = sheet.FindWindow(id);
  return w ? w->GetLabel().ToStdString() : "<none>";
}

TEST(DeviceMonitorPanel, UserTabChangesStopTheHiddenMonitor) {
  qrv::test::EnsureWxApp();
  gwtest::Harness h;
  auto device = gwtest::Gateway(1, 0x0155);
  fw::PutBE16(device.blocks[11].data() + 12, 0x0101);  // serial master
  fw::PutBE16(device.blocks[11].data() + 16, 1);       // station 1
  device.blocks[44] = Block44();
  h.link.devices = {device};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenNode(0));
  h.modbus.requestResult = 4;
  h.modbus.registers = {{0x22FB, 0x1234}, {0x22FC, 0xFFFF}, {0x235F, 0x0001}};

  // The Monitor page is the sheet's second page, shown first: a change of
  // the inner tabs is no change of the sheet's pages.
  std::vector<fw::ui::SheetPage> pages;
  pages.push_back(gw::ui::Catalogue().MakeSheetPage(fw::PageEntry{gw::IDD_OVERVIEW, "Overview"}));
  pages.back().page->SetDocument(h.doc.get());
  pages.push_back(gw::ui::Catalogue().MakeSheetPage(fw::PageEntry{gw::IDD_MONITOR1, "Monitor"}));
  auto* monitor = dynamic_cast<gw::CMonitor1Dlg*>(pages.back().page.get());
  ASSERT_NE(monitor, nullptr);
  monitor->SetDocument(h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ-30", std::move(pages), h.ui);
  sheet.SetStartPage(1);
  const fw::MonitorKind& bitKind = fw::kBitMonitor;
  const fw::MonitorKind& wordKind = fw::kWordMonitor;
  gw::CBitDeviceDlg& bit = monitor->BitPage();
  gw::CWordDeviceDlg& word = monitor->WordPage();
  qrv::CTabSheet* tabs = nullptr;
  std::unique_ptr<TimerSpy> bitTimer, wordTimer;
  wxUIActionSimulator sim;
  std::size_t polls = 0;  // Modbus requests sent when a monitor stopped
  auto requests = [&] { return h.modbus.requests.size(); };
  auto onMonitorPage = [&] {
    EXPECT_EQ(sheet.Model().ActiveIndex(), 1);
    EXPECT_EQ(sheet.Notebook()->GetSelection(), 1);
  };
  using Log = std::vector<std::string>;

  fwuitest::Steps steps;
  // A mouse click on the inner tab at index, then a turn of the event loop.
  auto clickTab = [&](int index) {
    steps.Add([&, index] {
      const wxPoint tab = TabPoint(*tabs, index);
      ASSERT_NE(tab, wxDefaultPosition);
      sim.MouseMove(tab);
    });
    steps.Add([&] { sim.MouseClick(); });
    steps.Add([] {});
  };
  steps.Add([&] {
    tabs = dynamic_cast<qrv::CTabSheet*>(sheet.FindWindow(gw::CMonitor1Dlg::IDC_TAB));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(0), "Bit Device");
    EXPECT_EQ(tabs->GetPageText(1), "Word Device");
    EXPECT_EQ(tabs->GetCurSel(), 0);
    onMonitorPage();
    // The bit monitor's timer only records: a real tick would reread the
    // list and drop the unapplied edit below if the click came late.
    bitTimer = std::make_unique<TimerSpy>(nullptr);
    wordTimer = std::make_unique<TimerSpy>(dynamic_cast<fw::PageTimer*>(tabs->PageWindow(1)));
    bit.SetTimerSite(bitTimer.get());
    word.SetTimerSite(wordTimer.get());
    Toggle(sheet, bitKind.startBoxId, true);
    EXPECT_TRUE(bit.Running());
    EXPECT_EQ(bitTimer->log, Log{"set 500"});
    // An address edit not applied yet, with its bit.
    bit.AddressGrid().SetText(0, 1, "7");
    bit.SetChangeMask(0x80000000);
    sheet.Raise();
    tabs->SetFocus();
  });
  clickTab(1);  // "Word Device"
  steps.Add([&] {
    EXPECT_EQ(tabs->GetSelection(), 1);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    onMonitorPage();
    EXPECT_FALSE(bit.Running());
    EXPECT_EQ(Label(sheet, bitKind.startBoxId), "Start Monitor");
    EXPECT_EQ(bitTimer->log, (Log{"set 500", "kill"}));
    // Leaving the tab only stopped the monitor: the edit and its bit stay.
    EXPECT_EQ(bit.AddressGrid().Text(0, 1), "7");
    EXPECT_EQ(bit.ChangeMask(), 0x80000000u);
    Toggle(sheet, wordKind.startBoxId, true);
    EXPECT_TRUE(word.Running());
    EXPECT_EQ(Label(sheet, wordKind.startBoxId), "Stop Monitor");
    EXPECT_EQ(wordTimer->log, Log{"set 300"});
  });
  steps.Add([] {});
  steps.Add([] {});
  steps.Add([&] {
    // The 300 ms timer has polled by now: the scripted registers show.
    EXPECT_GT(requests(), 0u);
    const auto& values = word.ValueGrid();
    EXPECT_EQ(values.Text(1, 0), "0100H");
    EXPECT_EQ(values.Text(3, 0), "H1234");
    EXPECT_EQ(values.Text(1, 1), "0101");
    EXPECT_EQ(values.Text(3, 1), "X");
    qrv::test::SaveScreenshot(&sheet, "gateway_monitor_word_running");
    sheet.Raise();
    tabs->SetFocus();
  });
  clickTab(0);  // "Bit Device", while the word monitor runs
  steps.Add([&] {
    // The mouse left the word tab: its timer stopped, its values cleared.
    EXPECT_EQ(tabs->GetSelection(), 0);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    onMonitorPage();
    EXPECT_FALSE(word.Running());
    EXPECT_EQ(Label(sheet, wordKind.startBoxId), "Start Monitor");
    EXPECT_EQ(wordTimer->log, (Log{"set 300", "kill"}));
    EXPECT_EQ(word.ValueGrid().Text(3, 0), "");
    polls = requests();
  });
  steps.Add([] {});
  steps.Add([] {});
  steps.Add([] {});
  steps.Add([&] {
    EXPECT_EQ(requests(), polls) << "the hidden word monitor still polls";
    // Ctrl+PageDown from the running bit monitor to the word tab.
    Toggle(sheet, bitKind.startBoxId, true);
    EXPECT_TRUE(bit.Running());
    tabs->SetFocus();
  });
  steps.Add([&] { sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL); });
  steps.Add([] {});
  steps.Add([&] {
    EXPECT_EQ(tabs->GetSelection(), 1);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    onMonitorPage();
    EXPECT_FALSE(bit.Running());
    EXPECT_EQ(bitTimer->log, (Log{"set 500", "kill", "set 500", "kill"}));
    // Ctrl+PageUp from the running word monitor back to the bit tab.
    polls = requests();
    Toggle(sheet, wordKind.startBoxId, true);
    EXPECT_TRUE(word.Running());
    tabs->SetFocus();
  });
  steps.Add([] {});
  steps.Add([] {});
  steps.Add([&] {
    EXPECT_GT(requests(), polls);  // polling again
    sim.Char(WXK_PAGEUP, wxMOD_CONTROL);
  });
  steps.Add([] {});
  steps.Add([&] {
    EXPECT_EQ(tabs->GetSelection(), 0);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    onMonitorPage();
    EXPECT_FALSE(word.Running());
    EXPECT_EQ(wordTimer->log, (Log{"set 300", "kill", "set 300", "kill"}));
    polls = requests();
  });
  steps.Add([] {});
  steps.Add([] {});
  steps.Add([] {});
  steps.Add([&] {
    EXPECT_EQ(requests(), polls) << "the hidden word monitor still polls";
    sheet.EndModal(wxID_CANCEL);
  });
  steps.Start();
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(steps.Done());
  bit.SetTimerSite(nullptr);
  word.SetTimerSite(nullptr);
}

}  // namespace
