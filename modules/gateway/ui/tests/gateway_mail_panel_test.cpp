// The gateway's Mail page window in a sheet over a scripted KQ-30: the
// alarm inputs and their triggers, the server, the sender and both grids
// show the blocks; ticking an alarm enables its trigger and Apply writes
// block 10 alone. Keeps a screenshot of the page.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "modules/framework/core/document/block_text.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/gateway/ui/mail_panel.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "support/wx_test_app.h"

namespace {

using gw::CMailDlg;
using gwtest::Bytes;

// The device's blocks are filled before the sheet opens, so each expected text or tick below
// traces back to bytes set here. Checks on the controls run inside the sheet's modal loop; checks
// on the bytes sent wait until ShowModal has returned.
TEST(GatewayMailPanel, ShowsTheBlocksAndWritesATickedAlarm) {
  qrv::test::EnsureWxApp();
  gwtest::Harness h;
  auto d = gwtest::Gateway(1, 0x0155);
  d.blocks[1] = Bytes(336, 0);
  fw::PutBE32(d.blocks[1].data() + 4, 0x7F000001);
  fw::PutBlockText(d.blocks[1].data() + 8, 64, "gateway@example.com");
  fw::PutBlockText(d.blocks[1].data() + 136, 64, "Door open");
  fw::PutBE16(d.blocks[1].data() + 330, 0x0001);
  // After the 4 leading bytes, 640 bytes remain, room for ten 64-byte fields, which agrees with
  // the ten recipient rows expected below.
  d.blocks[2] = Bytes(644, 0);
  fw::PutBlockText(d.blocks[2].data() + 4, 64, "ops@example.com");
  d.blocks[10] = Bytes(12, 0);
  // Alarm 0's word sits at offset 4 and alarm 1's at 6. The top bit of 0x8005 goes with the ticked
  // box; alarm 1's word stays 0, so its box starts clear and its trigger disabled.
  fw::PutBE16(d.blocks[10].data() + 4, 0x8005);
  h.link.devices = {d};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.doc->OpenNode(0));
  // Drops what was recorded while the device was found and opened, so the writes counted at the
  // end come from the sheet alone.
  h.link.sentRequests.clear();

  std::vector<fw::ui::SheetPage> pages(1);
  pages[0].caption = "Mail";
  pages[0].page = std::make_unique<CMailDlg>();
  pages[0].page->SetDocument(h.doc.get());
  pages[0].makePanel = [](wxWindow* parent, fw::SettingsPage& p, fw::ui::PropertySheet& sheet) {
    return new gw::ui::CMailPanel(parent, static_cast<CMailDlg&>(p), sheet);
  };
  fw::ui::PropertySheet sheet(nullptr, "KQ-30", std::move(pages), h.ui);
  bool ran = false;
  // ShowModal blocks until the dialog ends, so the body is queued beforehand and runs from the
  // modal loop.
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto check = [&](int n) { return dynamic_cast<wxCheckBox*>(sheet.FindWindow(CMailDlg::AlarmId(n))); };
    auto trigger = [&](int n) { return dynamic_cast<wxChoice*>(sheet.FindWindow(CMailDlg::TriggerId(n))); };
    ASSERT_NE(check(0), nullptr);
    EXPECT_EQ(check(0)->GetLabel(), "Alarm-1, X0");
    EXPECT_TRUE(check(0)->GetValue());
    EXPECT_EQ(trigger(0)->GetStringSelection(), "rising");
    EXPECT_FALSE(check(1)->GetValue());
    EXPECT_FALSE(trigger(1)->IsEnabled());
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(sheet.FindWindow(CMailDlg::IDC_MAIL_FROM))->GetValue(),
              "gateway@example.com");
    auto* subjects = dynamic_cast<wxGrid*>(sheet.FindWindow(CMailDlg::IDC_SUBJECT_GRID));
    auto* recipients = dynamic_cast<wxGrid*>(sheet.FindWindow(CMailDlg::IDC_RECIPIENT_GRID));
    ASSERT_NE(subjects, nullptr);
    ASSERT_NE(recipients, nullptr);
    EXPECT_EQ(subjects->GetNumberRows(), 3);
    EXPECT_EQ(subjects->GetColLabelValue(0), "Subject of Alarm");
    EXPECT_EQ(subjects->GetCellValue(0, 0), "Door open");
    EXPECT_EQ(recipients->GetNumberRows(), 10);
    EXPECT_EQ(recipients->GetColLabelValue(3), "Mail Address");
    EXPECT_EQ(recipients->GetCellValue(0, 3), "ops@example.com");

    // Tick "Alarm-2, X1" as a click would.
    check(1)->SetValue(true);
    // SetValue sends no wxEVT_CHECKBOX, so the event is built by hand, after the box has its new
    // state.
    wxCommandEvent click(wxEVT_CHECKBOX, CMailDlg::AlarmId(1));
    click.SetInt(1);
    click.SetEventObject(check(1));
    check(1)->GetEventHandler()->ProcessEvent(click);
    qrv::test::Pump(30);
    EXPECT_TRUE(trigger(1)->IsEnabled());
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    qrv::test::SaveScreenshot(&sheet, "gateway_mail_page");
    sheet.Apply();
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  std::vector<std::pair<int, Bytes>> writes;
  // Only write requests are kept, with the header cut off, so offsets into the payload match those
  // used to fill the blocks above.
  for (const Bytes& r : h.link.sentRequests) {
    const auto header = fw::RequestHeader::FromBytes(r.data());
    if (header.CommandOrStatus() == fw::kCmdWrite)
      writes.emplace_back(header.BlockId(), Bytes(r.begin() + fw::RequestHeader::kSize, r.end()));
  }
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 10);
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 4), 0x8005);
  // Ticking turned alarm 1's word from 0 into 0x8000, the top bit alone, while alarm 0's 0x8005
  // went back unchanged.
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 6), 0x8000);
}

}  // namespace
