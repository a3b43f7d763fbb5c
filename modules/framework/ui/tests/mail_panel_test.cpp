// The mail page window in a sheet over a scripted firmware 2.09 device:
// the fields, both grids and the event rows show the blocks, the password
// edit is masked, a choice in an event row reaches the page's mask, a click
// on a recipient's mark and Apply write block 1. Keeps a screenshot.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "modules/framework/core/document/block_text.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/mail_panel.h"
#include "modules/framework/ui/property_sheet.h"
#include "support/harness.h"
#include "support/sheet_fixture.h"
#include "support/wx_test_app.h"

namespace {

using fw::CMailDlg;
using fwtest::Bytes;

// The checks run in three stages: what the sheet shows on opening, what two edits do to the mask
// and to Apply, and which bytes reach the device once the sheet has closed.
TEST(MailPanel, ShowsTheBlocksAndWritesWhatWasTouched) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  Bytes b1(368, 0);
  fw::PutBE32(b1.data() + 4, 0xC0A80105);
  fw::PutBlockText(b1.data() + 8, 64, "plant@example.com");
  fw::PutBlockText(b1.data() + 72, 64, "Boiler alarm");
  // One word per event starts here, with one bit per recipient: bit 0 set in the first word marks
  // recipient 1 for event 1. Event 3's word is at 328 + 2 * 2 = 332, which the written block is
  // checked for below.
  fw::PutBE16(b1.data() + 328, 0x0001);
  // Event 1 gets kind 1 with addresses 100 to 120. Events 2 and up stay at kind 0.
  fw::PutBE16(b1.data() + 336, 1);
  fw::PutBE16(b1.data() + 344, 100);
  fw::PutBE16(b1.data() + 352, 120);
  Bytes b2(260, 0);
  fw::PutBlockText(b2.data() + 4, 64, "ops@example.com");
  Bytes b46(140, 0);
  fw::PutBE16(b46.data() + 4, 25);
  // The words at 8 and 10 hold the lengths of the two texts that follow: 4 for "mail", 6 for
  // "secret".
  fw::PutBE16(b46.data() + 8, 4);
  fw::PutBlockText(b46.data() + 12, 64, "mail");
  fw::PutBE16(b46.data() + 10, 6);
  fw::PutBlockText(b46.data() + 76, 64, "secret");
  device.blocks = {{1, b1}, {2, b2}, {46, b46}};
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));

  auto pages = fwuitest::OnePage<CMailDlg, fw::ui::CMailPanel>("Mail", h.doc.get());
  // The page pointer has to be taken before the list is moved into the sheet.
  auto* page = fwuitest::PageOf<CMailDlg>(pages);
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  bool ran = false;
  // ShowModal blocks, so the body is queued first and runs inside the modal loop.
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto text = [&](int id) { return dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id)); };
    EXPECT_EQ(text(CMailDlg::IDC_MAIL_FROM)->GetValue(), "plant@example.com");
    EXPECT_EQ(text(CMailDlg::IDC_PORT)->GetValue(), "25");
    EXPECT_TRUE(text(CMailDlg::IDC_PASSWORD)->IsShown());
    EXPECT_TRUE(text(CMailDlg::IDC_PASSWORD)->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(text(CMailDlg::EventControlId(0, CMailDlg::kLast))->GetValue(), "120");
    // The letter follows from the kind stored at 336: 1 shows as "D", and 2 shows as "T" further
    // down.
    auto* letter = dynamic_cast<wxStaticText*>(
        sheet.FindWindow(CMailDlg::EventControlId(0, CMailDlg::kLetter)));
    EXPECT_EQ(letter->GetLabel(), "D");
    // Event 2 has kind 0 in the block, so its address edits start out disabled.
    EXPECT_FALSE(sheet.FindWindow(CMailDlg::EventControlId(1, CMailDlg::kFirst))->IsEnabled());
    auto* subjects = dynamic_cast<wxGrid*>(sheet.FindWindow(CMailDlg::IDC_SUBJECT_GRID));
    ASSERT_NE(subjects, nullptr);
    EXPECT_EQ(subjects->GetCellValue(0, 0), "Boiler alarm");
    EXPECT_EQ(subjects->GetColLabelValue(0), "Subject of Event");
    auto* recipients = dynamic_cast<wxGrid*>(sheet.FindWindow(CMailDlg::IDC_RECIPIENT_GRID));
    ASSERT_NE(recipients, nullptr);
    EXPECT_EQ(recipients->GetCellValue(0, 4), "ops@example.com");
    EXPECT_EQ(recipients->GetColLabelValue(3), "Event-4");
    // Filling the controls from the blocks must not count as a change.
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());

    // Event 2 now watches "T": its addresses open up.
    auto* kind = dynamic_cast<wxChoice*>(
        sheet.FindWindow(CMailDlg::EventControlId(1, CMailDlg::kDevice)));
    // SetSelection sends no event by itself, so the choice is reported to the page separately.
    kind->SetSelection(2);
    fwuitest::Notify(kind, wxEVT_CHOICE, 2);
    qrv::test::Pump(30);
    EXPECT_TRUE(sheet.FindWindow(CMailDlg::EventControlId(1, CMailDlg::kFirst))->IsEnabled());
    EXPECT_EQ(dynamic_cast<wxStaticText*>(
                  sheet.FindWindow(CMailDlg::EventControlId(1, CMailDlg::kLetter)))->GetLabel(),
              "T");
    // Recipient 1 gets event 3 too.
    fwuitest::ClickCell(recipients, 0, 2);
    // Only the two edits are in the mask; the sender and the subjects, though filled in, stay out.
    EXPECT_EQ(page->Mask(CMailDlg::kBlock1), CMailDlg::kMarksBits | CMailDlg::EventBit(1));
    EXPECT_TRUE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    qrv::test::SaveScreenshot(&sheet, "mail_page");

    sheet.Apply();
    EXPECT_FALSE(sheet.FindWindow(wxID_APPLY)->IsEnabled());
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  // A failed ASSERT in the lambda leaves only the lambda, so this flag shows that its body reached
  // the end.
  ASSERT_TRUE(ran);
  EXPECT_TRUE(h.ui.boxes.empty());
  ASSERT_GE(h.link.sentRequests.size(), 1u);
  const Bytes& write = h.link.sentRequests[0];
  const auto header = fw::RequestHeader::FromBytes(write.data());
  ASSERT_EQ(header.CommandOrStatus(), fw::kCmdWrite);
  EXPECT_EQ(header.BlockId(), 1);
  // Past the header the offsets are those of b1, with the mask in the first four bytes.
  const std::uint8_t* w = write.data() + fw::RequestHeader::kSize;
  EXPECT_EQ(fw::GetBE32(w), 0x0000F400u);
  EXPECT_EQ(fw::GetBE16(w + 332), 0x0001);
  EXPECT_EQ(fw::GetBE16(w + 338), 2);
  // Nothing in block 46 was touched, so no request may carry it, the password included.
  for (const Bytes& r : h.link.sentRequests) {
    EXPECT_NE(fw::RequestHeader::FromBytes(r.data()).BlockId(), 46);
  }
}

// A subject holding a byte that is no UTF-8 (0xE9, "\u00e9" in the device's
// single-byte texts) shows as that character and goes back to the device as
// the same byte when its cell is committed.
TEST(MailPanel, ALegacyByteSubjectSurvivesACommit) {
  qrv::test::EnsureWxApp();
  fwtest::Harness h;
  auto device = fwtest::Kq40Device(1, 0x7F000002, 0x0209);
  Bytes b1(368, 0);
  // The subject is ten bytes long, with 0xE9 as a single byte at index 3.
  fw::PutBlockText(b1.data() + 72, 64, "Caf\xE9 alarm");
  Bytes b46(140, 0);
  fw::PutBE16(b46.data() + 4, 25);  // a valid port, so the page applies
  device.blocks = {{1, b1}, {2, Bytes(260, 0)}, {46, b46}};
  ASSERT_TRUE(fwuitest::OpenDevice(h, device));

  auto pages = fwuitest::OnePage<CMailDlg, fw::ui::CMailPanel>("Mail", h.doc.get());
  auto* page = fwuitest::PageOf<CMailDlg>(pages);
  fw::ui::PropertySheet sheet(nullptr, "KQ40", std::move(pages), h.ui);
  bool ran = false;
  sheet.CallAfter([&] {
    qrv::test::Pump(100);
    auto* subjects = dynamic_cast<wxGrid*>(sheet.FindWindow(CMailDlg::IDC_SUBJECT_GRID));
    ASSERT_NE(subjects, nullptr);
    EXPECT_EQ(subjects->GetCellValue(0, 0), wxString::FromUTF8("Caf\u00e9 alarm"));
    // The cell's editor opens on the text and the user commits it as it is.
    ASSERT_TRUE(page->Subjects().StartEdit(0, 0));
    // Opening the editor must leave the shown text as it was.
    EXPECT_EQ(subjects->GetCellValue(0, 0), wxString::FromUTF8("Caf\u00e9 alarm"));
    // The event is built by hand as the grid would send it, with the new text as its string.
    wxGridEvent commit(subjects->GetId(), wxEVT_GRID_CELL_CHANGING, subjects, 0, 0);
    commit.SetString(subjects->GetCellValue(0, 0));
    subjects->GetEventHandler()->ProcessEvent(commit);
    EXPECT_FALSE(page->Subjects().Editing());
    subjects->DisableCellEditControl();
    qrv::test::Pump(30);
    sheet.Apply();
    ran = true;
    sheet.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(sheet.ShowModal(), wxID_CANCEL);
  ASSERT_TRUE(ran);
  const auto writes = fwuitest::Writes(h.link);
  // Committing an unchanged text still marks the subject as touched, so one write goes out.
  ASSERT_EQ(writes.size(), 1u);
  const std::uint8_t* w = writes[0].data() + fw::RequestHeader::kSize;
  EXPECT_EQ(fw::GetBE32(w), 0x20000000u);  // subject 1
  // Ten bytes are compared because a UTF-8 answer would hold 0xC3 0xA9 in place of 0xE9 and push
  // the rest along by one.
  const Bytes subject(w + 72, w + 72 + 10);
  EXPECT_EQ(subject, (Bytes{'C', 'a', 'f', 0xE9, ' ', 'a', 'l', 'a', 'r', 'm'}));
}

}  // namespace
