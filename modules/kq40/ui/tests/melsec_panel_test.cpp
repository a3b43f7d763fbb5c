// The "MELSEC Protocol" page window in a real sheet over a scripted device:
// the controls under their ids, the table shown, clearing the enable box
// greys the table and the file buttons, and Apply writes only that bit.
// Keeps a screenshot of the page.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/kq40/ui/melsec_panel.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using Dlg = kq40::CDataExch2Dlg;
using fwtest::Bytes;
using fwuitest::Steps;

// Enabled, "Always Enable", entries 1 and 2 in use.
Bytes Block45() {
  Bytes b(368, 0);
  fw::PutBE16(b.data() + 4, 1);
  fw::PutBE16(b.data() + 10, 2);
  fw::PutBE32(b.data() + 12, 0xC0000000);
  fw::PutBE32(b.data() + 16, 0xC0A8000A);
  fw::PutBE32(b.data() + 20, 0xC0A8000B);
  fw::PutBE16(b.data() + 272, 1);
  fw::PutBE16(b.data() + 274, 2);
  fw::PutBE16(b.data() + 144, 100);
  fw::PutBE16(b.data() + 80, 2000);
  fw::PutBE16(b.data() + 112, 20);
  fw::PutBE16(b.data() + 240 + 2, 300);
  fw::PutBE16(b.data() + 176 + 2, 500);
  fw::PutBE16(b.data() + 208 + 2, 16);
  b[352 + 1] = 1;
  b[304 + 1] = 1;
  return b;
}

TEST(MelsecPanel, ShowsTheTableGreysItWhenClearedAndWritesThatBit) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  device.blocks[45] = Block45();
  device.blocks[0] = Bytes(64, 0);  // protocol select 0: MELSEC
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));

  auto pages = fwuitest::OnePage<Dlg, kq40::CDataExch2Panel>("MELSEC Protocol", h.doc.get());
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  Steps steps;
  steps.Add([&] {
    auto* grid = dynamic_cast<wxGrid*>(sheet.FindWindow(Dlg::IDC_GRID));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNumberRows(), 20);
    auto* condition = dynamic_cast<wxChoice*>(sheet.FindWindow(Dlg::IDC_CONDITION));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetSelection(), 1);
    EXPECT_TRUE(sheet.FindWindow(Dlg::IDC_IMPORT)->IsThisEnabled());
    qrv::test::SaveScreenshot(&sheet, "melsec_page");
  });
  steps.Add([&] {
    auto* box = dynamic_cast<wxCheckBox*>(sheet.FindWindow(Dlg::IDC_ENABLE));
    box->SetValue(false);
    fwuitest::Notify(box, wxEVT_CHECKBOX, 0);
    EXPECT_FALSE(sheet.FindWindow(Dlg::IDC_CONDITION)->IsThisEnabled());
    EXPECT_FALSE(sheet.FindWindow(Dlg::IDC_EXPORT)->IsThisEnabled());
    EXPECT_TRUE(box->IsThisEnabled());
  });
  steps.Add([&] {
    qrv::test::SaveScreenshot(&sheet, "melsec_page_disabled");
    sheet.Apply();
    sheet.EndModal(wxID_CANCEL);
  });
  steps.Start();
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(steps.Done());
  const auto writes = fwuitest::Writes(h.link);
  ASSERT_EQ(writes.size(), 1u);
  const std::uint8_t* block45 = writes[0].data() + fw::RequestHeader::kSize;
  EXPECT_EQ(fw::GetBE32(block45), Dlg::kEnableBit);
  EXPECT_EQ(fw::GetBE16(block45 + 4), 0);
  // The greyed boxes still say which entries are enabled.
  EXPECT_EQ(fw::GetBE32(block45 + 12), 0xC0000000u);
  EXPECT_EQ(fw::GetBE16(block45 + 10), 2);
}

}  // namespace
