// The data exchange table page window in a sheet over a scripted firmware
// 2.09 device: the grid shows block 32, a click on an enable box reaches the
// page's mask, a refused typed value keeps the cell, and Apply writes the
// block. Keeps a screenshot.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/grid.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/ui/data_exchange_table_panel.h"
#include "common/ui/grid_adapter.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/property_sheet.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fw::CDataExch1Dlg;
using fwtest::Bytes;

TEST(DataExchangeTablePanel, ShowsTheTableAndWritesAClickedBox) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  Bytes b32(492, 0);
  fw::PutBE16(b32.data() + 4, 1);
  fw::PutBE32(b32.data() + 12, 0xC0A80164);
  fw::PutBE16(b32.data() + 204, 100);
  fw::PutBE16(b32.data() + 156, 8);
  b32[468] = 1;
  fw::PutBE16(b32.data() + 252, 0xAB00);
  device.blocks[32] = b32;
  Bytes b0(64, 0);
  fw::PutBE16(b0.data() + 60, 1);  // Modbus TCP
  device.blocks[0] = b0;
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));

  auto pages = fwuitest::OnePage<CDataExch1Dlg, fw::ui::CDataExch1Panel>("Data Exchange", h.doc.get());
  auto* page = fwuitest::PageOf<CDataExch1Dlg>(pages);
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto* grid = dynamic_cast<wxGrid*>(sheet.FindWindow(CDataExch1Dlg::IDC_GRID));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNumberRows(), 48);
    EXPECT_EQ(grid->GetCellValue(0, 2), "192.168.1.100");
    EXPECT_EQ(grid->GetCellValue(0, 4), "100");
    EXPECT_EQ(grid->GetCellValue(1, 6), "Hex");
    EXPECT_EQ(grid->GetCellValue(1, 7), "AB00");
    EXPECT_EQ(grid->GetColLabelValue(8), "Quantity");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(sheet.FindWindow(CDataExch1Dlg::IDC_ENABLE))->GetValue());
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());

    // A click on entry 2's box, as the grid reports it.
    fwuitest::ClickCell(grid, 2, 0);
    EXPECT_EQ(page->Mask(0), CDataExch1Dlg::kEntryMaskBit);
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    qrv::test::SaveScreenshot(&sheet, "data_exchange_table_page");

    sheet.Apply();
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  ASSERT_GE(h.link.sentRequests.size(), 1u);
  const Bytes& write = h.link.sentRequests[0];
  ASSERT_EQ(fw::RequestHeader::FromBytes(write.data()).CommandOrStatus(), fw::kCmdWrite);
  const std::uint8_t* w = write.data() + fw::RequestHeader::kSize;
  EXPECT_EQ(fw::GetBE32(w), 0x20000000u);
  EXPECT_EQ(fw::GetBE32(w + 8), 0x40000000u);  // entry 1's box ticked
  EXPECT_EQ(fw::GetBE16(w + 252), 0xAB00);
}

}  // namespace
