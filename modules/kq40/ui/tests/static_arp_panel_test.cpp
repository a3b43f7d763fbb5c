// The "Static ARP Table" page window in a real sheet over a scripted
// device: the check box enabling the rows, typing into a MAC edit through
// its mask, a short MAC refused when the edit is left, and the write of
// block 5. Keeps a screenshot of the page.
#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "common/ui/mac_addr_edit_ctrl.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/kq40/ui/static_arp_panel.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using Dlg = kq40::CStaticARPDlg;
using fwtest::Bytes;
using fwuitest::Steps;

qrv::CMACAddrEdit& Mac(wxWindow& sheet, int row) {
  return *dynamic_cast<qrv::CMACAddrEdit*>(sheet.FindWindow(Dlg::IDC_MAC1 + row - 1));
}

TEST(StaticArpPanel, EnablesRowsTypesThroughTheMaskRefusesShortMacsAndWrites) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  device.blocks[5] = Bytes(88, 0);
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));

  auto pages = fwuitest::OnePage<Dlg, kq40::CStaticARPPanel>("Static ARP Table", h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  Steps steps;
  steps.Add([&] {
    EXPECT_FALSE(sheet.FindWindow(Dlg::IDC_MAC1)->IsThisEnabled());
    auto* box = dynamic_cast<wxCheckBox*>(sheet.FindWindow(Dlg::IDC_ENABLE));
    box->SetValue(true);
    fwuitest::Notify(box, wxEVT_CHECKBOX, 1);
    EXPECT_TRUE(sheet.FindWindow(Dlg::IDC_MAC1 + 7)->IsThisEnabled());
    // Row 2: a short address, left: refused and the stored one comes back.
    Mac(sheet, 2).SetFocus();
  });
  steps.Add([&] {
    Mac(sheet, 2).SetSelection(-1, -1);
    Mac(sheet, 2).SetInsertionPoint(2);
    Mac(sheet, 2).TypeChar(8);
    EXPECT_EQ(Mac(sheet, 2).GetValue(), "00:00:00:00:00:00");
    Mac(sheet, 2).ChangeValue("");
    for (char c : std::string("1a2b")) Mac(sheet, 2).TypeChar(static_cast<unsigned char>(c));
    EXPECT_EQ(Mac(sheet, 2).GetValue(), "1A:2B");
    Mac(sheet, 1).SetFocus();
  });
  steps.Add([&] {
    ASSERT_FALSE(h.ui.boxes.empty());
    EXPECT_EQ(h.ui.boxes.back().text, "MAC address input error");
    EXPECT_EQ(Mac(sheet, 2).GetValue(), "00:00:00:00:00:00");
    Mac(sheet, 1).ChangeValue("");
    for (char c : std::string("001a2b3c4d5e")) Mac(sheet, 1).TypeChar(static_cast<unsigned char>(c));
    EXPECT_EQ(Mac(sheet, 1).GetValue(), "00:1A:2B:3C:4D:5E");
  });
  steps.Add([&] {
    qrv::test::SaveScreenshot(&sheet, "static_arp_page");
    sheet.Apply();
    sheet.EndModal(wxID_CANCEL);
  });
  steps.Start();
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(steps.Done());
  const auto writes = fwuitest::Writes(h.link);
  ASSERT_EQ(writes.size(), 1u);
  const std::uint8_t* block5 = writes[0].data() + fw::RequestHeader::kSize;
  // Enable, row 1 (entered) and row 2 (entered, refused, stored value back).
  EXPECT_EQ(fw::GetBE32(block5), 0x80000000u | 0x40000000u | 0x20000000u);
  EXPECT_EQ(fw::GetBE16(block5 + 4), 1);
  EXPECT_EQ(Bytes(block5 + 40, block5 + 46), (Bytes{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
}

}  // namespace
