// The cell editors of the monitors' address lists, as a user types and
// pastes over a selected part of a cell's text: a key or a paste the
// cell's mask refuses leaves the text as it was, and every key typed
// there, refused or not, tells the page of an edit of its list. Real keys
// through the display of the test's own, in a sheet over a scripted KQ-30:
// the serial Monitor page (firmware 1.48) and the bit device monitor
// (firmware 1.55).
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/pages/device_monitor_page.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "modules/gateway/core/serial_monitor_page.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "modules/gateway/ui/gateway_pages.h"
#include "support/wx_test_app.h"

namespace {

using gwtest::Bytes;

struct Case {
  int column;
  const char* text;  // the cell's, selected from 1 to 2 in its editor
  const char* keys;  // typed, or nullptr
  const char* pasted;  // pasted with Ctrl+V, or nullptr
  const char* after;
};

// The open editor: the focused text field once the model opened it.
wxTextCtrl* OpenEditor(const std::function<void()>& startEdit) {
  startEdit();
  qrv::test::Pump(150);
  return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
}

// The case's keys typed, or its text pasted, over the selected part of the
// editor's text; keysHeard checks the page heard of the typing.
void TypeOrPaste(wxTextCtrl& editor, const Case& c, const std::function<void()>& keysHeard) {
  if (c.keys) {
    qrv::test::TypeKeysOver(editor, c.keys, 1, 2);
    keysHeard();
  } else {
    qrv::test::PasteOver(editor, c.pasted, 1, 2);
  }
  EXPECT_EQ(editor.GetValue().utf8_string(), c.after);
}

// The page of the entry in a sheet over the device, shown: body runs in
// its modal loop.
void InSheet(gwtest::Harness& h, fwtest::FakeDevice device, fw::PageEntry entry,
             const std::function<void(fw::SettingsPage&)>& body) {
  h.link.devices = {device};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenNode(0));
  std::vector<fw::ui::SheetPage> pages;
  pages.push_back(gw::ui::Catalogue().MakeSheetPage(entry));
  fw::SettingsPage& page = *pages.back().page;
  page.SetDocument(h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ-30", std::move(pages), h.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(150);
    body(page);
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(ran);
}

// Station columns take three digits ("999"), address columns four letters
// or digits ("aaaa").
TEST(MonitorEditorKeys, SerialMonitorsMasterList) {
  qrv::test::EnsureWxApp();
  const Case cases[] = {
      {0, "123", "x", nullptr, "123"},
      {0, "123", "7", nullptr, "173"},
      {0, "123", nullptr, "x", "123"},
      {1, "1F0", "-", nullptr, "1F0"},
      {1, "1F0", " ", nullptr, "1F0"},
      {1, "1F0", nullptr, "-", "1F0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + (c.keys ? c.keys : c.pasted));
    gwtest::Harness h;
    auto device = gwtest::Gateway(1, 0x0148);
    device.blocks[8] = Bytes(device.blocks[8].size(), 0);
    device.blocks[9] = Bytes(device.blocks[9].size(), 0);
    fw::PutBE16(device.blocks[11].data() + 12, 0x0101);  // serial master, no User Define
    InSheet(h, device, fw::PageEntry{gw::IDD_MONITOR, "Monitor"}, [&](fw::SettingsPage& page) {
      auto& monitor = dynamic_cast<gw::CMonitorDlg&>(page);
      gw::MyCug2& grid = monitor.MasterGrid();
      ASSERT_TRUE(grid.IsEditable());
      grid.SetText(c.column, 0, c.text);
      wxTextCtrl* editor = OpenEditor([&] { grid.StartEdit(c.column, 0); });
      ASSERT_NE(editor, nullptr);
      ASSERT_EQ(editor->GetValue(), c.text);
      // Every key in the editor tells the page: the bit list changed.
      TypeOrPaste(*editor, c, [&] { EXPECT_EQ(monitor.Mask(0), gw::CMonitorDlg::kBitListChanged); });
      grid.CancelEdit();
    });
  }
}

// Station "999", address "aaaa", Modbus address "999999", amount "999".
TEST(MonitorEditorKeys, BitDeviceMonitorsAddressList) {
  qrv::test::EnsureWxApp();
  const Case cases[] = {
      {0, "12", "x", nullptr, "12"},
      {1, "0010", "-", nullptr, "0010"},
      {2, "100017", "a", nullptr, "100017"},
      {2, "100017", "5", nullptr, "150017"},
      {3, "30", nullptr, "3x", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + (c.keys ? c.keys : c.pasted));
    gwtest::Harness h;
    auto device = gwtest::Gateway(1, 0x0155);
    InSheet(h, device, fw::PageEntry{gw::IDD_MONITOR1, "Monitor"}, [&](fw::SettingsPage& page) {
      auto& bit = dynamic_cast<gw::CMonitor1Dlg&>(page).BitPage();
      auto& grid = bit.AddressGrid();
      ASSERT_TRUE(grid.Editable());
      grid.SetText(c.column, 0, c.text);
      wxTextCtrl* editor = OpenEditor([&] { grid.StartEdit(c.column, 0); });
      ASSERT_NE(editor, nullptr);
      ASSERT_EQ(editor->GetValue(), c.text);
      EXPECT_EQ(bit.ChangeMask(), 0u);
      // Every keystroke in the editor tells the page: its list changed.
      TypeOrPaste(*editor, c, [&] { EXPECT_EQ(bit.ChangeMask(), fw::kBitMonitor.mask); });
      grid.CancelEdit();
    });
  }
}

}  // namespace
