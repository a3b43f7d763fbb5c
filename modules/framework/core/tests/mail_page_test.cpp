// The "Mail" page and its grids MyCug and MyCug1 on a KQ-40 document core
// with a scripted device: loading by firmware, the bits of every field,
// the event rows' address rules, the grids' cell checks, the port check,
// and the SMTP password, which goes to the device and nowhere else.
#include <gtest/gtest.h>

#include "modules/framework/core/document/block_text.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/mail_page.h"
#include "modules/framework/core/document/string_table.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "support/harness.h"

namespace {

using fw::CMailDlg;
using fw::MailEventRow;
using fw::MyCug1;
using fwtest::Bytes;

// An array rather than a pointer, so that sizeof gives its length; the terminating zero it counts
// is taken off where the length goes into block 46.
constexpr char kPassword[] = "s3cr3t-smtp";

// The change mask is at 0, the server at 4, the sender at 8 and four 64-byte subjects from 72.
// Four rows of two-byte words follow, one word per event: recipient marks from 328, device kinds
// from 336, first addresses from 344 and last addresses from 352.
Bytes Block1() {
  Bytes b(368, 0);
  fw::PutBE32(b.data() + 4, 0xC0A80105);
  fw::PutBlockText(b.data() + 8, 64, "plant@example.com");
  fw::PutBlockText(b.data() + 72, 64, "Boiler alarm");
  fw::PutBlockText(b.data() + 72 + 64, 64, std::string(64, 'x'));  // no terminating zero
  fw::PutBE16(b.data() + 328, 0x0003);  // event 1: recipients 1 and 2
  fw::PutBE16(b.data() + 330, 0x0004);  // event 2: recipient 3, who has no address
  fw::PutBE16(b.data() + 336, 1);       // event 1 watches D100-D150
  fw::PutBE16(b.data() + 344, 100);
  fw::PutBE16(b.data() + 352, 150);
  fw::PutBE16(b.data() + 338, 2);  // event 2 watches T5-T9
  fw::PutBE16(b.data() + 346, 5);
  fw::PutBE16(b.data() + 354, 9);
  return b;
}

// Four 64-byte addresses follow the 4-byte mask, 260 bytes in all. Recipients 3 and 4 stay empty
// on purpose: the tests on marks need a recipient without an address.
Bytes Block2() {
  Bytes b(260, 0);
  fw::PutBlockText(b.data() + 4, 64, "ops@example.com");
  fw::PutBlockText(b.data() + 4 + 64, 64, "night@example.com");
  return b;
}

// The port is at 4, the lengths of the user name and password at 8 and 10, and their 64-byte texts
// at 12 and 76. The default user length of 5 is shorter than the text stored, so a test can tell
// whether the length or the terminating zero decides what is read.
Bytes Block46(std::uint16_t userLength = 5) {
  Bytes b(140, 0);
  fw::PutBE16(b.data() + 4, 587);
  fw::PutBE16(b.data() + 8, userLength);
  fw::PutBE16(b.data() + 10, sizeof kPassword - 1);
  fw::PutBlockText(b.data() + 12, 64, "mailer-extra");
  fw::PutBlockText(b.data() + 76, 64, kPassword);
  return b;
}

// The page is held by pointer because one test replaces it with a page built for the other
// variant. It is declared last and so goes before the harness and the sites it points to.
struct MailPage : ::testing::Test {
  fwtest::Harness h;
  fwtest::FakePageSite site;
  fwtest::FakeGridSite subjectSite, recipientSite;
  std::unique_ptr<CMailDlg> page = std::make_unique<CMailDlg>();

  // The blocks must be on the device before the node is opened and the page initialised, and both
  // grids need their sites before OnInitDialog fills them. The requests made on the way are
  // dropped at the end, so Writes() returns only what a test causes.
  void Open(std::uint16_t firmware = 0x0209, Bytes block46 = Block46()) {
    auto device = fwtest::Kq40Device(1, 0x7F000002, firmware);
    device.blocks[1] = Block1();
    device.blocks[2] = Block2();
    device.blocks[46] = std::move(block46);
    h.link.devices = {device};
    h.FindAndChoose(0);
    ASSERT_TRUE(h.doc->OpenNode(0));
    page->SetDocument(h.doc.get());
    page->SetSite(&site);
    page->Subjects().SetSite(&subjectSite);
    page->Recipients().SetSite(&recipientSite);
    page->OnInitDialog();
    h.link.sentRequests.clear();
  }
  // Block id -> payload of each write, in order.
  std::vector<std::pair<int, Bytes>> Writes() const {
    std::vector<std::pair<int, Bytes>> writes;
    for (const Bytes& r : h.link.sentRequests) {
      const auto header = fw::RequestHeader::FromBytes(r.data());
      // Reads are skipped; the requests that remain are split into the block id from the header
      // and the payload behind it.
      if (header.CommandOrStatus() == fw::kCmdWrite) {
        writes.push_back({header.BlockId(), Bytes(r.begin() + fw::RequestHeader::kSize, r.end())});
      }
    }
    return writes;
  }
  // Gathers the box ids of the page first, then of the subject grid, then of the recipient grid.
  // The order between sites is therefore not the order in time.
  std::vector<int> SiteBoxes() const {
    std::vector<int> ids;
    for (const auto& box : site.boxes) ids.push_back(box.id);
    for (const auto& box : subjectSite.boxes) ids.push_back(box.id);
    for (const auto& box : recipientSite.boxes) ids.push_back(box.id);
    return ids;
  }
  static bool Shown(const CMailDlg& p, int id) { return p.IsControlShownByPage(id); }
};

TEST_F(MailPage, LoadsEveryFieldOfFirmware209) {
  Open(0x0209, Block46(/*userLength=*/200));  // a length beyond the field reads 64 bytes
  EXPECT_EQ(page->m_server, 0xC0A80105u);
  EXPECT_EQ(page->m_sender, "plant@example.com");
  EXPECT_EQ(page->m_port, "587");
  // The claimed length of 200 is held to the field's 64 bytes, and within them the text ends at
  // its zero.
  EXPECT_EQ(page->m_userName, "mailer-extra");
  EXPECT_EQ(page->m_password, kPassword);
  EXPECT_EQ(page->m_events[0].kind, MailEventRow::kD);
  EXPECT_EQ(page->m_events[0].first, "100");
  EXPECT_EQ(page->m_events[0].last, "150");
  EXPECT_EQ(page->m_events[0].rangeMax, 9999);
  EXPECT_EQ(page->m_events[1].Letter(), "T");
  EXPECT_EQ(page->m_events[1].rangeMax, 255);
  EXPECT_EQ(page->Subjects().Text(0, 0), "Boiler alarm");
  // A subject that fills its field has no terminating zero, so the read must stop at 64 characters
  // and not run on into the next subject.
  EXPECT_EQ(page->Subjects().Text(0, 1), std::string(64, 'x'));
  EXPECT_EQ(page->Recipients().Text(MyCug1::kColAddress, 1), "night@example.com");
  EXPECT_TRUE(page->Recipients().IsTicked(0, 0));
  EXPECT_TRUE(page->Recipients().IsTicked(0, 1));
  // Columns are events and rows are recipients, both from 0. The device did store this mark, as
  // 0x0004 for event 2, and loading drops it without setting any mask bit.
  EXPECT_FALSE(page->Recipients().IsTicked(1, 2));  // recipient 3 has no address
  EXPECT_EQ(page->Recipients().Cell(0, 0).picture, MyCug1::kBmpTicked);
  EXPECT_EQ(page->Recipients().Cell(0, 3).picture, MyCug1::kBmpClear);
  // Rows 3 and 4 watch nothing: their addresses are disabled.
  EXPECT_TRUE(page->IsControlEnabled(CMailDlg::EventControlId(1, CMailDlg::kLastSpin)));
  EXPECT_FALSE(page->IsControlEnabled(CMailDlg::EventControlId(2, CMailDlg::kFirst)));
  EXPECT_TRUE(page->IsControlEnabled(CMailDlg::EventControlId(2, CMailDlg::kTilde)));
  for (std::size_t b = 0; b < page->BlockCount(); ++b) EXPECT_EQ(page->Mask(b), 0u);
  EXPECT_FALSE(page->IsModified());
}

TEST_F(MailPage, FirmwareDecidesLoginAndEventRows) {
  struct Case {
    std::uint16_t firmware;
    bool kq50;
    bool login, rows;
  };
  for (const Case& c : {Case{0x0208, false, false, true}, Case{0x0209, false, true, true},
                        Case{0x0190, false, false, false}, Case{0x0190, true, true, true}}) {
    SCOPED_TRACE(c.firmware);
    h.link.devices.clear();
    // A new page for each case, because the constructor argument selects the variant and no values
    // or masks may carry over from the case before.
    page = std::make_unique<CMailDlg>(!c.kq50);
    Open(c.firmware);
    EXPECT_EQ(page->HasLogin(), c.login);
    EXPECT_EQ(Shown(*page, CMailDlg::IDC_PASSWORD), c.login);
    EXPECT_EQ(Shown(*page, CMailDlg::IDC_PASSWORD_LABEL), c.login);
    EXPECT_EQ(Shown(*page, CMailDlg::IDC_PORT), c.login);
    EXPECT_EQ(Shown(*page, CMailDlg::EventControlId(3, CMailDlg::kDevice)), c.rows);
    EXPECT_EQ(Shown(*page, CMailDlg::EventControlId(0, CMailDlg::kTilde)), c.rows);
    // Subjects and recipients stay.
    EXPECT_TRUE(Shown(*page, CMailDlg::IDC_RECIPIENT_GRID));
    // Only a firmware with the login loads it (block 46 is read from 2.09 on).
    // (KQ-40 reads no block 46 before 2.09, so the variant finds zeros.)
    EXPECT_EQ(page->m_port, c.kq50 ? "0" : c.login ? "587" : "1");
    // Touching the login writes block 46 only where it exists.
    page->m_port = "25";
    page->OnPortChanged();
    page->OnSenderChanged();
    EXPECT_TRUE(page->OnApply());
    std::vector<int> blocks;
    for (const auto& [id, payload] : Writes()) blocks.push_back(id);
    // The sender change accounts for block 1 in each case. The port edit adds block 46 only where
    // the login exists; elsewhere it is dropped without failing the Apply.
    EXPECT_EQ(blocks, c.login ? std::vector<int>({1, 46}) : std::vector<int>({1}));
  }
}

TEST_F(MailPage, WritesTheMarkedBlocksInOrderWithTheirBits) {
  Open();
  page->m_sender = "boiler@example.com";
  page->OnSenderChanged();
  page->m_server = 0xC0A80105;  // the same address: no change
  page->OnServerChanged();
  auto& subjects = page->Subjects();
  subjects.GotoCell(0, 2);
  subjects.CharTyped('P');
  // Typing a character opens the editor on the cell, and FinishEdit then replaces the cell with
  // the full text and closes it.
  ASSERT_TRUE(subjects.FinishEdit("Pump stopped"));
  page->Recipients().LeftClick(2, 1, true);  // event 3 for recipient 2
  page->m_events[2].kind = MailEventRow::kC;
  page->OnSelchangeEvent3Device();
  page->m_password = "n3w-pass";
  page->OnLoginChanged();
  EXPECT_TRUE(site.modified.back());
  // The sender gives 0x40000000, the third subject 0x08000000, the marks 0xF000 and event row 3
  // 0x0200. One click on a mark sets the bits of the marks as a group. The server's bit is absent
  // because its value did not change.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), 0x40000000u | 0x08000000u | 0xF000u | 0x0200u);
  EXPECT_EQ(page->Mask(CMailDlg::kBlock2), 0u);
  EXPECT_EQ(page->Mask(CMailDlg::kBlock46), 0x20000000u);

  EXPECT_TRUE(page->OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  ASSERT_EQ(writes[0].first, 1);
  const std::uint8_t* b1 = writes[0].second.data();
  EXPECT_EQ(fw::GetBE32(b1), 0x4800F200u);
  EXPECT_EQ(fw::GetBE32(b1 + 4), 0xC0A80105u);
  EXPECT_EQ(fw::GetBlockText(b1 + 8, 64), "boiler@example.com");
  EXPECT_EQ(fw::GetBlockText(b1 + 72 + 128, 64), "Pump stopped");
  EXPECT_EQ(fw::GetBlockText(b1 + 72 + 64, 64), std::string(64, 'x'));
  EXPECT_EQ(fw::GetBE16(b1 + 328), 0x0003);
  // The mark dropped on loading is now cleared on the device as well, because the words of the
  // marks go out together.
  EXPECT_EQ(fw::GetBE16(b1 + 330), 0x0000);  // the stray mark of recipient 3 is gone
  // Event 3 is the third word from 328, and recipient 2 is bit 1 of it.
  EXPECT_EQ(fw::GetBE16(b1 + 332), 0x0002);
  EXPECT_EQ(fw::GetBE16(b1 + 340), 3);
  EXPECT_EQ(fw::GetBE16(b1 + 344), 100);
  EXPECT_EQ(fw::GetBE16(b1 + 354), 9);
  ASSERT_EQ(writes[1].first, 46);
  const std::uint8_t* b46 = writes[1].second.data();
  EXPECT_EQ(fw::GetBE32(b46), 0x20000000u);
  EXPECT_EQ(fw::GetBE16(b46 + 4), 587);
  // The user name was cut to five characters on loading, and since nobody edited it, it goes back
  // with that length and without the rest of the old text.
  EXPECT_EQ(fw::GetBE16(b46 + 8), 5);  // as long as the device said
  EXPECT_EQ(fw::GetBlockText(b46 + 12, 64), "maile");
  EXPECT_EQ(fw::GetBE16(b46 + 10), 8);
  EXPECT_EQ(fw::GetBlockText(b46 + 76, 64), "n3w-pass");
  // The new password is shorter than the one it replaces. Zeroing the field behind its eight
  // characters keeps the end of the old one from staying in the block.
  EXPECT_TRUE(std::all_of(b46 + 84, b46 + 140, [](std::uint8_t v) { return v == 0; }));
  // The page shows the device's blocks again, every mask cleared.
  EXPECT_EQ(page->m_password, "n3w-pass");
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), 0u);
  EXPECT_FALSE(page->IsModified());
  // Neither password ever reaches a message or the output window.
  for (const auto& box : site.boxes) EXPECT_EQ(box.text.find("pass"), std::string::npos);
  for (const auto& line : h.host.lines) {
    EXPECT_EQ(line.find("n3w-pass"), std::string::npos);
    EXPECT_EQ(line.find(kPassword), std::string::npos);
  }
}

TEST_F(MailPage, UntouchedWritesNothingAndAServerChangeCounts) {
  Open();
  const int opens = h.link.opens;
  EXPECT_TRUE(page->OnApply());
  EXPECT_TRUE(h.link.sentRequests.empty());
  // With no bit set, Apply does not even open the link.
  EXPECT_EQ(h.link.opens, opens);
  page->m_server = 0x0A000001;
  page->OnServerChanged();
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), CMailDlg::kServerBit);
  page->m_server = 0xC0A80105;  // back: the bit stays until the next load
  page->OnServerChanged();
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), CMailDlg::kServerBit);
}

// The values cover both sides of the range, an empty field, a number far too large and one with a
// letter. The sender is edited in the same round to show that the port is checked before any block
// is written, so a bad port does not leave half of the changes on the device.
TEST_F(MailPage, ABadPortKeepsTheSheetOpenWithNothingWritten) {
  Open();
  for (const char* port : {"0", "65536", "", "99999", "8a"}) {
    SCOPED_TRACE(port);
    // Boxes and focus calls are counted for each port, so those of the round before must go.
    site.boxes.clear();
    site.focused.clear();
    page->m_sender = "edited@example.com";
    page->OnSenderChanged();
    page->m_port = port;
    page->OnPortChanged();
    EXPECT_FALSE(page->OnApply());
    EXPECT_TRUE(Writes().empty());
    ASSERT_EQ(site.boxes.size(), 1u);
    EXPECT_EQ(site.boxes[0].id, fw::IDS_PORT_RANGE);
    EXPECT_EQ(site.boxes[0].text, "Port range in [1-65535]");
    // The stored port comes back; the other edits stay to be applied.
    EXPECT_EQ(page->m_port, "587");
    EXPECT_EQ(site.focused, std::vector<int>{CMailDlg::IDC_PORT});
    EXPECT_EQ(page->m_sender, "edited@example.com");
    EXPECT_NE(page->Mask(CMailDlg::kBlock1), 0u);
  }
  for (const char* port : {"1", "65535"}) {
    page->m_port = port;
    page->OnPortChanged();
    EXPECT_TRUE(page->OnApply());
    ASSERT_FALSE(Writes().empty());
    // The sender edit left over from the refused rounds goes out with the first good port as block
    // 1. Block 46 follows it, so the port is read from the last write.
    EXPECT_EQ(std::to_string(fw::GetBE16(Writes().back().second.data() + 4)), port);
    h.link.sentRequests.clear();
  }
}

TEST_F(MailPage, RefreshMarksEveryMailFieldButTheLogin) {
  Open();
  EXPECT_EQ(page->OnQuerySiblings(), 0);
  EXPECT_TRUE(page->IsModified());
  // Server, sender and the four subjects of block 1; the four recipients.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), 0xFE000000u);
  EXPECT_EQ(page->Mask(CMailDlg::kBlock2), 0xF0000000u);
  // The login is left out of the refresh, so applying an imported record does not send a user name
  // or password to the device.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock46), 0u);
  EXPECT_TRUE(page->OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].first, 1);
  EXPECT_EQ(fw::GetBE32(writes[0].second.data()), 0xFE000000u);
  EXPECT_EQ(writes[1].first, 2);
  EXPECT_EQ(fw::GetBE32(writes[1].second.data()), 0xF0000000u);
}

TEST_F(MailPage, RefusedWhileTheDeviceAsksForALogin) {
  Open();
  h.doc->SetLoginRequired(true);
  // While a login is outstanding the page refuses to become active, even though it was loaded
  // before.
  EXPECT_FALSE(page->OnSetActive());
}

// The event rows' rules, each from a row as given: the step or the field
// left, the message, and the addresses after.
TEST(MailEventRows, KeepTheRangeWithinItsLimits) {
  // Steps and leaving a field are told apart because they treat a bad range differently: a step
  // that would break a rule is refused and changes nothing, while leaving a field corrects the
  // addresses.
  enum Action { kStepFirst, kStepLast, kLeaveFirst, kLeaveLast };
  struct Case {
    const char* name;
    int kind;
    const char *first, *last;
    Action action;
    int delta;
    int message;
    const char *firstAfter, *lastAfter;
  };
  // A row spans at most 100 addresses, so last may be first + 99 at most. Leaving T with last 300
  // and first 0 gives 99, but with first 200 the top of T, 255, applies before 299 does. Stepping
  // D 10-109 to first 9 would make 101 addresses and is refused with a message, whereas a step
  // beyond the device's own limits does nothing and says nothing.
  const Case cases[] = {
      {"T last 300 left", MailEventRow::kT, "0", "300", kLeaveLast, 0, 0, "0", "99"},
      {"T last 300 left, first 200", MailEventRow::kT, "200", "300", kLeaveLast, 0, 0, "200", "255"},
      {"T first 300 left", MailEventRow::kT, "300", "255", kLeaveFirst, 0, 0, "255", "255"},
      {"D last 150 left after 20", MailEventRow::kD, "20", "150", kLeaveLast, 0, 0, "20", "119"},
      {"D last below first left", MailEventRow::kD, "50", "10", kLeaveLast, 0,
       fw::IDS_BEGIN_ABOVE_END, "50", "50"},
      {"D first left above last", MailEventRow::kD, "80", "60", kLeaveFirst, 0, 0, "80", "80"},
      {"D first left far below last", MailEventRow::kD, "0", "500", kLeaveFirst, 0, 0, "0", "99"},
      {"first up past last drags it", MailEventRow::kD, "10", "10", kStepFirst, 1, 0, "11", "11"},
      {"first down widens to 100", MailEventRow::kD, "10", "109", kStepFirst, -1,
       fw::IDS_ADDRESS_SPAN_RANGE, "10", "109"},
      {"last below first", MailEventRow::kD, "10", "10", kStepLast, -1, fw::IDS_BEGIN_ABOVE_END,
       "10", "10"},
      {"last up to 100 above", MailEventRow::kD, "10", "109", kStepLast, 1,
       fw::IDS_ADDRESS_SPAN_RANGE, "10", "109"},
      {"last up within", MailEventRow::kD, "10", "108", kStepLast, 1, 0, "10", "109"},
      {"T last at its top", MailEventRow::kT, "200", "255", kStepLast, 1, 0, "200", "255"},
      {"first at the bottom", MailEventRow::kD, "0", "5", kStepFirst, -1, 0, "0", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MailEventRow row;
    // The kind is chosen before the addresses are filled in, since the upper limit used by the
    // calls below depends on it: 255 for T, 9999 for D.
    row.ChooseKind(c.kind);
    row.first = c.first;
    row.last = c.last;
    int message = 0;
    switch (c.action) {
      case kStepFirst: message = row.StepFirst(c.delta); break;
      case kStepLast: message = row.StepLast(c.delta); break;
      case kLeaveFirst: message = row.LeaveFirst(); break;
      case kLeaveLast: message = row.LeaveLast(); break;
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(row.first, c.firstAfter);
    EXPECT_EQ(row.last, c.lastAfter);
  }
}

TEST_F(MailPage, EventRowHandlersSetTheRowBitEvenWhenAStepIsCancelled) {
  Open();
  page->m_events[3].kind = MailEventRow::kT;
  page->OnSelchangeEvent4Device();
  EXPECT_EQ(page->m_events[3].first, "0");
  EXPECT_EQ(page->m_events[3].last, "0");
  EXPECT_EQ(page->m_events[3].rangeMax, 255);
  EXPECT_TRUE(page->IsControlEnabled(CMailDlg::EventControlId(3, CMailDlg::kLastSpin)));
  // Choosing a device is enough to mark the row, before any address has been edited.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), CMailDlg::EventBit(3));

  // Row 1 holds D100-D150: a step to D50 would make 101 addresses.
  for (int i = 0; i < 49; ++i) EXPECT_TRUE(page->OnDeltaposFirst(0, -1));
  // Forty-nine steps down from 100 reach 51, and 51 to 150 are exactly 100 addresses. The next
  // step is the first to be refused.
  EXPECT_EQ(page->m_events[0].first, "51");
  EXPECT_FALSE(page->OnDeltaposFirst(0, -1));
  EXPECT_EQ(page->m_events[0].first, "51");
  EXPECT_EQ(SiteBoxes(), std::vector<int>{fw::IDS_ADDRESS_SPAN_RANGE});
  EXPECT_EQ(site.boxes[0].text, "(Begin + End) address range must in [0-100]");
  // The row holds T5-T9, so a last address of 2 lies below the first. Leaving the field raises it
  // to 5 and shows the message, unlike a refused step, which would keep the old value.
  page->m_events[1].last = "2";
  page->OnKillfocusLast(1);
  EXPECT_EQ(site.boxes.back().text, "Begin address must less then end address");
  EXPECT_EQ(page->m_events[1].last, "5");
  // Row 1 stays marked after its refused step and row 2 after its corrected field. Row 3 was not
  // touched, so its bit is missing.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), CMailDlg::EventBit(0) | CMailDlg::EventBit(1) |
                                               CMailDlg::EventBit(3));
  // Back to no device: the addresses are disabled again.
  page->m_events[3].kind = MailEventRow::kNone;
  page->OnSelchangeEvent4Device();
  EXPECT_FALSE(page->IsControlEnabled(CMailDlg::EventControlId(3, CMailDlg::kFirst)));
  EXPECT_FALSE(page->IsControlEnabled(CMailDlg::EventControlId(3, CMailDlg::kLetter)));
}

TEST_F(MailPage, SubjectCellsCheckTheirLengthAndTellThePage) {
  Open();
  auto& g = page->Subjects();
  g.GotoCell(0, 3);
  int key = fw::kKeyTab;
  EXPECT_TRUE(g.KeyDown(key));
  EXPECT_EQ(g.CurrentRow(), 0);  // from the last row back to the first
  g.CharTyped('A');
  EXPECT_TRUE(g.Editing());
  EXPECT_EQ(subjectSite.editorText, "A");
  // The row's bit is set as soon as typing opens the editor, before any text has been accepted.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), 0x20000000u);
  EXPECT_FALSE(g.FinishEdit(std::string(65, 'a')));
  EXPECT_EQ(SiteBoxes(), std::vector<int>{fw::IDS_ENTER_64_CHARS});
  EXPECT_EQ(subjectSite.boxes[0].text, "Enter 64 characters only");
  EXPECT_TRUE(g.Editing());
  // After a refused text the editor stays open with the cell's former content, not with the 65
  // characters that were typed.
  EXPECT_EQ(subjectSite.editorText, "Boiler alarm");
  EXPECT_TRUE(g.FinishEdit(std::string(64, 'a')));
  EXPECT_EQ(g.Text(0, 0), std::string(64, 'a'));
  // Delete empties the cell; a cancelled edit still marks its row.
  g.GotoCell(0, 1);
  EXPECT_TRUE(g.KeyDown(fw::kKeyDelete));
  EXPECT_EQ(g.Text(0, 1), "");
  g.LeftClick(0, 3, true);
  g.CancelEdit();
  // The bits belong to rows 1, 2 and 4, counted from 0x20000000 downwards. Row 4 is there although
  // its edit was cancelled, and row 3 is missing because no edit was begun in it.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), 0x20000000u | 0x10000000u | 0x04000000u);
}

TEST_F(MailPage, RecipientCellsGuardTheMarksAndTheAddresses) {
  Open();
  auto& g = page->Recipients();
  // Recipient 3 has no address: no mark for it.
  g.LeftClick(1, 2, true);
  EXPECT_FALSE(g.IsTicked(1, 2));
  EXPECT_EQ(SiteBoxes(), std::vector<int>{fw::IDS_MAIL_ADDRESS_EMPTY});
  EXPECT_EQ(recipientSite.boxes[0].text, "Mail address cannot be empty");
  // A refused mark changes nothing, so unlike a cancelled edit it leaves no bit behind.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), 0u);

  // Space toggles a mark of a recipient with an address.
  g.GotoCell(3, 0);
  EXPECT_TRUE(g.KeyDown(fw::kKeySpace));
  EXPECT_TRUE(g.IsTicked(3, 0));
  EXPECT_EQ(page->Mask(CMailDlg::kBlock1), CMailDlg::kMarksBits);
  // The marks are shown beside the addresses but stored in block 1, so toggling one leaves block 2
  // alone.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock2), 0u);
  // Tab runs along the row and back to "Event-1".
  EXPECT_TRUE(g.KeyDown(fw::kKeyTab));
  // From the last event column Tab goes on to the address column, and from there it wraps within
  // the same row.
  EXPECT_EQ(g.CurrentColumn(), MyCug1::kColAddress);
  EXPECT_TRUE(g.KeyDown(fw::kKeyTab));
  EXPECT_EQ(g.CurrentColumn(), 0);

  // Addresses: without an at sign, or 64 characters, the old text returns.
  recipientSite.boxes.clear();
  g.LeftClick(MyCug1::kColAddress, 1, true);
  EXPECT_FALSE(g.FinishEdit("night.example.com"));
  EXPECT_EQ(recipientSite.editorText, "night@example.com");
  // Sixty characters and the four of the ending make 64, which is refused; with 59 the 63
  // characters pass. An address may thus be one character shorter at most than a subject, which
  // can fill all 64.
  EXPECT_FALSE(g.FinishEdit(std::string(60, 'n') + "@x.c"));
  EXPECT_TRUE(g.FinishEdit(std::string(59, 'n') + "@x.c"));
  ASSERT_EQ(recipientSite.boxes.size(), 2u);
  EXPECT_EQ(recipientSite.boxes[0].text, "The entered recipient email is incorrect");
  EXPECT_EQ(recipientSite.boxes[1].id, fw::IDS_ENTER_64_CHARS);
  EXPECT_EQ(page->Mask(CMailDlg::kBlock2), 0x40000000u);

  // An emptied address takes its row's marks with it, typed or deleted.
  g.LeftClick(MyCug1::kColAddress, 1, true);
  // Empty text is accepted although it has no at sign, since this is how a recipient is removed.
  EXPECT_TRUE(g.FinishEdit(""));
  EXPECT_FALSE(g.IsTicked(0, 1));
  g.GotoCell(MyCug1::kColAddress, 0);
  EXPECT_TRUE(g.KeyDown(fw::kKeyDelete));
  EXPECT_FALSE(g.IsTicked(0, 0));
  // This mark was set with the space key above, and the one before it came from the device. Both
  // go with the address, so no event is left pointing at a recipient without one.
  EXPECT_FALSE(g.IsTicked(3, 0));
  // Recipient 1 has the top bit and recipient 2 the next one; typing in the fourth row below adds
  // 0x10000000.
  EXPECT_EQ(page->Mask(CMailDlg::kBlock2), 0xC0000000u);

  // Typing on an address cell opens its editor with the character.
  g.GotoCell(MyCug1::kColAddress, 3);
  g.CharTyped('q');
  EXPECT_TRUE(g.Editing());
  EXPECT_EQ(recipientSite.editorText, "q");
  EXPECT_EQ(page->Mask(CMailDlg::kBlock2), 0xD0000000u);
}

TEST_F(MailPage, AReadOnlyRecipientGridDrawsGrey) {
  Open();
  auto& g = page->Recipients();
  // Turning editing off changes how the cells are drawn and makes clicks do nothing, but the marks
  // stay: the ticked cell keeps its tick, in grey.
  g.SetEditable(false);
  EXPECT_EQ(g.Cell(0, 0).picture, MyCug1::kBmpTickedGrey);
  EXPECT_EQ(g.Cell(1, 0).picture, MyCug1::kBmpClearGrey);
  EXPECT_EQ(g.Cell(MyCug1::kColAddress, 0).textColour, fw::kRgbGreyText);
  g.LeftClick(2, 0, true);
  EXPECT_FALSE(g.IsTicked(2, 0));
}

}  // namespace
