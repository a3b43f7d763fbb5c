// The RTU mapping page window in a sheet over a scripted firmware 2.09
// device: the controls and the grid show block 41, an area past its end
// shows "xxxx" in red, the up-down control moves a start and its mapping,
// and a clicked unit box is written on Apply; PageDown and PageUp on the
// control move the start one step each; keys past a timing edit's five
// characters do not go in. Keeps a screenshot.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "common/ui/color_controls.h"
#include "comm/wire/byte_order.h"
#include "common/ui/grid_adapter.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/framework/ui/rtu_mapping_panel.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fw::CRTUDlg;
using fwtest::Bytes;

Bytes Block41() {
  Bytes b(80, 0);
  fw::PutBE16(b.data() + 4, 1);
  fw::PutBE16(b.data() + 6, 1000);
  fw::PutBE16(b.data() + 8, 100);
  const std::uint16_t starts[4] = {4000, 3000, 2000, 3000};
  for (int a = 0; a < 4; ++a) fw::PutBE16(b.data() + 10 + 2 * a, starts[a]);
  const std::uint16_t rx[4] = {50, 46, 1, 0};  // RX runs past M4095
  for (int r = 0; r < 4; ++r) {
    std::uint8_t* u = b.data() + 20 + 12 * r;
    fw::PutBE32(u, 0xC0A80100 + 10 + r);
    u[4] = r == 3 ? 0 : 1;
    u[5] = static_cast<std::uint8_t>(r + 1);
    fw::PutBE16(u + 6, rx[r]);
    fw::PutBE16(u + 8, 8);
    u[10] = 4;
    u[11] = 2;
  }
  return b;
}

template <typename T>
T* Find(wxWindow& sheet, int id) {
  return dynamic_cast<T*>(sheet.FindWindow(id));
}

fwtest::FakeDevice RtuDevice() {
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  device.blocks[41] = Block41();
  return device;
}

// The page in a sheet over RtuDevice, the body run inside the sheet's modal
// loop (with the harness, whose boxes it may read); the sheet is left with
// Cancel.
void InRtuSheet(const std::function<void(fw::ui::PropertySheet&, fwtest::Harness&)>& body) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  ASSERT_TRUE(fwuitest::OpenDevice(h, RtuDevice()));
  auto pages = fwuitest::OnePage<CRTUDlg, fw::ui::CRTUPanel>("RTU Mapping", h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  EXPECT_TRUE(qrv::test::InModalLoop(sheet, [&] { body(sheet, h); }));
}

void InRtuSheet(const std::function<void(fw::ui::PropertySheet&)>& body) {
  InRtuSheet([&body](fw::ui::PropertySheet& sheet, fwtest::Harness&) { body(sheet); });
}

TEST(RtuMappingPanel, ShowsTheMappingAndWritesAClickedBox) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  ASSERT_TRUE(fwuitest::OpenDevice(h, RtuDevice()));

  auto pages = fwuitest::OnePage<CRTUDlg, fw::ui::CRTUPanel>("RTU Mapping", h.doc.get());
  auto* page = fwuitest::PageOf<CRTUDlg>(pages);
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto* grid = Find<wxGrid>(sheet, CRTUDlg::IDC_GRID);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(grid->GetNumberCols(), 11);
    EXPECT_EQ(grid->GetColLabelValue(8), "RCR Read Mapping");
    EXPECT_EQ(grid->GetCellValue(0, 2), "192.168.1.10");
    EXPECT_EQ(grid->GetCellValue(2, 4), "xxxx");
    EXPECT_EQ(grid->GetCellValue(1, 6), "M3008");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 4), wxColour(255, 255, 0));
    EXPECT_EQ(grid->GetCellTextColour(3, 1), wxColour(172, 168, 153));
    EXPECT_EQ(Find<wxTextCtrl>(sheet, CRTUDlg::IDC_TIMEOUT)->GetValue(), "1000");
    auto* rxEnd = Find<qrv::CColorEdit>(sheet, CRTUDlg::IDC_RX_END);
    ASSERT_NE(rxEnd, nullptr);
    EXPECT_EQ(rxEnd->GetValue(), "xxxx");
    EXPECT_EQ(rxEnd->GetTextColor(), wxColour(255, 0, 0));
    EXPECT_EQ(Find<qrv::CColorEdit>(sheet, CRTUDlg::IDC_RY_END)->GetValue(), "3031");
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    qrv::test::SaveScreenshot(&sheet, "rtu_mapping_page");

    // The RY up-down control one step up: start, mapping and end follow.
    auto* spin = Find<wxSpinButton>(sheet, CRTUDlg::IDC_RY_SPIN);
    ASSERT_NE(spin, nullptr);
    wxSpinEvent up(wxEVT_SPIN_UP, spin->GetId());
    up.SetEventObject(spin);
    spin->ProcessWindowEvent(up);
    qrv::test::Pump(30);
    EXPECT_EQ(Find<wxTextCtrl>(sheet, CRTUDlg::IDC_RY_START)->GetValue(), "3001");
    EXPECT_EQ(grid->GetCellValue(1, 6), "M3009");
    EXPECT_EQ(Find<qrv::CColorEdit>(sheet, CRTUDlg::IDC_RY_END)->GetValue(), "3032");
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());

    // Apply is refused while RX runs past its end; a smaller count lets it go.
    sheet.Apply();
    EXPECT_EQ(h.ui.boxes.size(), 1u);
    page->Grid().SetText(3, 0, "49");
    page->Grid().RecomputeMapping(4, 4000);
    EXPECT_EQ(rxEnd->GetValue(), "4095");
    EXPECT_EQ(rxEnd->GetTextColor(), wxColour(0, 0, 0));
    fwuitest::ClickCell(grid, 3, 0);
    sheet.Apply();
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].text, "RX range in [2000-4095]");
  ASSERT_GE(h.link.sentRequests.size(), 1u);
  const Bytes& write = h.link.sentRequests[0];
  ASSERT_EQ(fw::RequestHeader::FromBytes(write.data()).CommandOrStatus(), fw::kCmdWrite);
  const std::uint8_t* w = write.data() + fw::RequestHeader::kSize;
  EXPECT_EQ(fw::GetBE32(w), 0x80000000u);
  EXPECT_EQ(fw::GetBE16(w + 12), 3001);
  EXPECT_EQ(fw::GetBE16(w + 20 + 6), 49);
  EXPECT_EQ(w[20 + 12 * 3 + 4], 1);  // unit 3's box ticked
}

// Real PageDown and PageUp keys through the display server on the focused
// RY up-down control: each moves the start by one, once. The control moved
// inside its own change stepped on by itself for ever (the sheet hung).
TEST(RtuMappingPanel, PageKeysOnTheUpDownControlMoveTheStartOnce) {
  InRtuSheet([](fw::ui::PropertySheet& sheet) {
    auto* spin = Find<wxSpinButton>(sheet, CRTUDlg::IDC_RY_SPIN);
    auto* start = Find<wxTextCtrl>(sheet, CRTUDlg::IDC_RY_START);
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(start, nullptr);
    // Counted before the page's handler sees them; past a bound the moves
    // stop here, so a control that steps on by itself ends the test.
    int moves = 0;
    auto count = [&moves](wxSpinEvent& event) {
      if (++moves < 50) event.Skip();
    };
    spin->Bind(wxEVT_SPIN_UP, count);
    spin->Bind(wxEVT_SPIN_DOWN, count);
    spin->SetFocus();
    qrv::test::Pump(30);
    wxUIActionSimulator keys;
    struct Press {
      int key;
      const char* start;  // the RY start shown afterwards
      const char* end;
    };
    for (const Press& press : {Press{WXK_PAGEDOWN, "2999", "3030"}, Press{WXK_PAGEDOWN, "2998", "3029"},
                               Press{WXK_PAGEUP, "2999", "3030"}}) {
      moves = 0;
      keys.Char(press.key);
      qrv::test::Pump(100);
      EXPECT_EQ(moves, 1) << press.start;
      EXPECT_EQ(start->GetValue(), press.start);
      EXPECT_EQ(spin->GetValue(), std::atoi(press.start));
      EXPECT_EQ(Find<qrv::CColorEdit>(sheet, CRTUDlg::IDC_RY_END)->GetValue(), press.end);
    }
  });
}

// Real keys over each timing edit's whole text: it takes five characters,
// the keys past them do not go in. The edit's own change handler ate the
// change event, so its limit never ran and all seven digits stood.
TEST(RtuMappingPanel, KeysPastFiveCharactersDoNotGoInATimingEdit) {
  InRtuSheet([](fw::ui::PropertySheet& sheet) {
    for (int id : {CRTUDlg::IDC_TIMEOUT, CRTUDlg::IDC_CYCLE}) {
      auto* edit = Find<wxTextCtrl>(sheet, id);
      ASSERT_NE(edit, nullptr) << id;
      qrv::test::TypeKeysOver(*edit, "1234567");
      EXPECT_EQ(edit->GetValue(), "12345") << id;
    }
  });
}

// Real keys of signs and letters into each start edit: the edit takes any
// character (it has no digits-only style), four at most, and Return leaves
// them standing; leaving the edit (Tab) tells the area's range and brings
// the device's start back.
TEST(RtuMappingPanel, SignsTypedIntoAStartStandUntilTheEditIsLeft) {
  struct Case {
    int edit;
    const char* message;
    const char* stored;  // the start in the device's block 41
  };
  const Case cases[] = {
      {CRTUDlg::IDC_RX_START, "RX range in [2000-4095]", "4000"},
      {CRTUDlg::IDC_RY_START, "RY range in [2000-4095]", "3000"},
      {CRTUDlg::IDC_READ_START, "RCR Read range in [2000-9999]", "2000"},
      {CRTUDlg::IDC_WRITE_START, "RCR Write range in [2000-9999]", "3000"},
  };
  for (const Case& c : cases) {
    InRtuSheet([&c](fw::ui::PropertySheet& sheet, fwtest::Harness& h) {
      auto* edit = Find<wxTextCtrl>(sheet, c.edit);
      ASSERT_NE(edit, nullptr) << c.message;
      qrv::test::TypeKeysOver(*edit, "$$]s(3h9g");
      EXPECT_EQ(edit->GetValue(), "$$]s") << c.message;
      wxUIActionSimulator keys;
      keys.Char(WXK_RETURN);
      qrv::test::Pump(100);
      EXPECT_TRUE(sheet.IsShown()) << c.message;
      EXPECT_EQ(edit->GetValue(), "$$]s") << c.message;
      EXPECT_TRUE(h.ui.boxes.empty()) << c.message;
      keys.Char(WXK_TAB);
      qrv::test::Pump(100);
      ASSERT_EQ(h.ui.boxes.size(), 1u) << c.message;
      EXPECT_EQ(h.ui.boxes[0].text, c.message);
      EXPECT_EQ(edit->GetValue(), c.stored) << c.message;
    });
  }
}

}  // namespace
