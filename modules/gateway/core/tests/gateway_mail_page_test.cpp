// The gateway's "Mail" page on a KQ-30: alarm inputs X0-X2 with their
// trigger edges (block 10), three subjects and ten recipients (blocks 1
// and 2), the alarm word's recipient bit, the bits of every field, the
// gateway's texts and the write order.
#include <gtest/gtest.h>

#include "gateway_page_fixture.h"
#include "modules/framework/core/document/block_text.h"
#include "modules/gateway/core/gateway_strings.h"
#include "modules/gateway/core/mail_page.h"

namespace {

using gw::CMailDlg;
using gwtest::Bytes;

Bytes Block1() {
  Bytes b(336, 0);
  fw::PutBE32(b.data() + 4, 0x0A000001);
  fw::PutBlockText(b.data() + 8, 64, "gateway@example.com");
  fw::PutBlockText(b.data() + 136, 64, "Door open");
  fw::PutBlockText(b.data() + 136 + 128, 64, std::string(64, 's'));  // no terminating zero
  fw::PutBE16(b.data() + 330, 0x0201);  // alarm 1: recipients 1 and 10
  fw::PutBE16(b.data() + 332, 0x0004);  // alarm 2: recipient 3, who has no address
  return b;
}

Bytes Block2() {
  Bytes b(644, 0);
  fw::PutBlockText(b.data() + 4, 64, "first@example.com");
  fw::PutBlockText(b.data() + 4 + 64, 64, "second@example.com");
  fw::PutBlockText(b.data() + 4 + 9 * 64, 64, "tenth@example.com");
  return b;
}

// X0 on, rising; X1 off (falling) but the device's stale recipient bit set; X2 on, falling.
Bytes Block10() {
  Bytes b(12, 0);
  fw::PutBE16(b.data() + 4, 0x8005);
  fw::PutBE16(b.data() + 6, 0x0004);
  fw::PutBE16(b.data() + 8, 0x8000);
  return b;
}

struct GatewayMail : ::testing::Test, gwtest::GatewayPageFixture<CMailDlg> {
  fwtest::FakeGridSite subjectSite, recipientSite;
  void OpenPage() {
    Open(0, 0x0155, {{1, Block1()}, {2, Block2()}, {10, Block10()}});
    page.Subjects().SetSite(&subjectSite);
    page.Recipients().SetSite(&recipientSite);
    page.OnInitDialog();
    h.link.sentRequests.clear();
  }
  fw::MyCug1& R() { return page.Recipients(); }
  std::uint16_t Word(const Bytes& b, std::size_t offset) { return fw::GetBE16(b.data() + offset); }
};

TEST_F(GatewayMail, LoadsAlarmsSubjectsAndTenRecipients) {
  OpenPage();
  EXPECT_EQ(page.m_server, 0x0A000001u);
  EXPECT_EQ(page.m_sender, "gateway@example.com");
  EXPECT_EQ(page.m_alarmEnabled, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(page.m_trigger, (std::array<int, 3>{CMailDlg::kRising, CMailDlg::kFalling,
                                                CMailDlg::kFalling}));
  // A trigger is chosen only for a ticked alarm.
  EXPECT_TRUE(page.IsControlEnabled(CMailDlg::TriggerId(0)));
  EXPECT_FALSE(page.IsControlEnabled(CMailDlg::TriggerId(1)));
  EXPECT_TRUE(page.IsControlEnabled(CMailDlg::TriggerId(2)));

  const auto& s = page.Subjects();
  ASSERT_EQ(s.Rows(), 3);
  EXPECT_EQ(s.Heading(0).text, "Subject of Alarm");
  EXPECT_EQ(s.ColumnWidth(0), 395);
  EXPECT_EQ(s.Text(0, 0), "Door open");
  EXPECT_EQ(s.Text(0, 2), std::string(64, 's'));

  ASSERT_EQ(R().Rows(), 10);
  ASSERT_EQ(R().Columns(), 4);
  EXPECT_EQ(R().Heading(2).text, "Alarm-3");
  EXPECT_EQ(R().Heading(3).text, "Mail Address");
  EXPECT_EQ(R().ColumnWidth(0), 55);
  EXPECT_EQ(R().ColumnWidth(3), 215);
  EXPECT_EQ(R().Text(3, 9), "tenth@example.com");
  EXPECT_TRUE(R().IsTicked(0, 0));
  EXPECT_TRUE(R().IsTicked(0, 9));
  EXPECT_FALSE(R().IsTicked(1, 2));  // no address, no mark
  EXPECT_EQ(R().Cell(0, 0).picture, 700);
  EXPECT_EQ(R().Cell(1, 0).picture, 702);
  for (std::size_t b = 0; b < page.BlockCount(); ++b) EXPECT_EQ(page.Mask(b), 0u);
  EXPECT_FALSE(page.IsModified());

  R().SetEditable(false);
  EXPECT_EQ(R().Cell(0, 0).picture, 701);
  EXPECT_EQ(R().Cell(1, 0).picture, 703);
}

TEST_F(GatewayMail, AlarmWordCarriesEnableRecipientAndEdge) {
  OpenPage();
  // Alarm 2 ticked, rising, for recipients 1 and 3 (who gets an address first).
  page.m_alarmEnabled[1] = true;
  page.OnAlarmClicked(1);
  EXPECT_TRUE(page.IsControlEnabled(CMailDlg::TriggerId(1)));
  page.m_trigger[1] = CMailDlg::kRising;
  page.OnTriggerChosen(1);
  R().LeftClick(3, 2, true);
  ASSERT_TRUE(R().FinishEdit("third@example.com"));
  R().LeftClick(1, 0, true);
  R().LeftClick(1, 2, true);
  // Alarm 3 stays ticked but nobody is marked for it.
  ASSERT_TRUE(page.OnApply());

  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0].first, 1);
  EXPECT_EQ(writes[1].first, 2);
  EXPECT_EQ(writes[2].first, 10);
  const Bytes& b1 = writes[0].second;
  const Bytes& b10 = writes[2].second;
  EXPECT_EQ(fw::GetBE32(b1.data()), 0x0000FFC0u);
  EXPECT_EQ(Word(b1, 330), 0x0201);
  EXPECT_EQ(Word(b1, 332), 5);  // recipients 1 and 3
  EXPECT_EQ(Word(b1, 334), 0);
  EXPECT_EQ(fw::GetBlockText(b1.data() + 136, 64), "Door open");
  EXPECT_EQ(fw::GetBE32(writes[1].second.data()), 0x20000000u);  // recipient 3's address
  EXPECT_EQ(fw::GetBlockText(writes[1].second.data() + 4 + 128, 64), "third@example.com");
  EXPECT_EQ(fw::GetBE32(b10.data()), 0x80000000u);
  EXPECT_EQ(Word(b10, 4), 0x8005);
  EXPECT_EQ(Word(b10, 6), 0x8005);
  EXPECT_EQ(Word(b10, 8), 0x8000);  // no recipient: bit 2 clear
  EXPECT_EQ(Word(b10, 10), 0);
  EXPECT_TRUE(BoxIds().empty());
}

TEST_F(GatewayMail, EachFieldMarksItsOwnBlock) {
  struct Case {
    const char* what;
    void (*act)(CMailDlg&);
    std::vector<std::uint16_t> blocks;
    std::uint32_t mask1;
  } cases[] = {
      {"sender", [](CMailDlg& p) { p.m_sender = "new@example.com"; p.OnSenderChanged(); },
       {1}, 0x40000000},
      // The device's own address counts as a change too.
      {"server", [](CMailDlg& p) { p.OnServerChanged(); }, {1}, 0x80000000},
      {"subject 3", [](CMailDlg& p) { p.OnSubjectChanged(0, 2); }, {1}, 0x04000000},
      {"untick X1", [](CMailDlg& p) { p.m_alarmEnabled[0] = false; p.OnAlarmClicked(0); },
       {10}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gwtest::GatewayPageFixture<CMailDlg> f;
    f.Open(0, 0x0155, {{1, Block1()}, {2, Block2()}, {10, Block10()}});
    f.page.OnInitDialog();
    f.h.link.sentRequests.clear();
    c.act(f.page);
    EXPECT_EQ(f.page.Mask(CMailDlg::kBlock1), c.mask1);
    ASSERT_TRUE(f.page.OnApply());
    std::vector<std::uint16_t> written;
    for (const auto& w : f.Writes()) written.push_back(w.first);
    EXPECT_EQ(written, c.blocks);
  }
}

TEST_F(GatewayMail, UntickingAnAlarmDisablesItsTrigger) {
  OpenPage();
  page.m_alarmEnabled[0] = false;
  page.OnAlarmClicked(0);
  EXPECT_FALSE(page.IsControlEnabled(CMailDlg::TriggerId(0)));
  EXPECT_EQ(page.Mask(CMailDlg::kBlock10), 0x80000000u);
  EXPECT_TRUE(page.IsModified());
}

TEST_F(GatewayMail, RecipientGridUsesTheGatewayRules) {
  OpenPage();
  // No address on row 3: the gateway's own message id.
  R().LeftClick(0, 2, true);
  ASSERT_EQ(recipientSite.boxes.size(), 1u);
  EXPECT_EQ(recipientSite.boxes[0].id, gw::IDS_GW_MAIL_ADDRESS_EMPTY);
  EXPECT_EQ(recipientSite.boxes[0].text, "Mail address cannot be empty");
  EXPECT_EQ(page.Mask(CMailDlg::kBlock1), 0u);
  // Any mark sets all ten mark bits; Tab wraps from the address to "Alarm-1".
  R().LeftClick(2, 1, true);
  EXPECT_EQ(page.Mask(CMailDlg::kBlock1), 0x0000FFC0u);
  R().GotoCell(3, 1);
  EXPECT_TRUE(R().KeyDown(fw::kKeyTab));
  EXPECT_EQ(R().CurrentColumn(), 0);
  // Bad addresses keep the old text; an emptied one clears its marks.
  R().LeftClick(3, 9, true);
  EXPECT_FALSE(R().FinishEdit("tenth.example.com"));
  EXPECT_FALSE(R().FinishEdit(std::string(60, 't') + "@x.c"));
  EXPECT_EQ(recipientSite.boxes[1].id, fw::IDS_RECIPIENT_FORMAT);
  EXPECT_EQ(recipientSite.boxes[2].id, fw::IDS_ENTER_64_CHARS);
  EXPECT_TRUE(R().FinishEdit(""));
  EXPECT_FALSE(R().IsTicked(0, 9));
  EXPECT_EQ(page.Mask(CMailDlg::kBlock2), 0x00400000u);  // recipient 10
  // Subjects: 65 characters refused, Tab wraps from row 3 to row 1.
  auto& s = page.Subjects();
  s.LeftClick(0, 0, true);
  EXPECT_FALSE(s.FinishEdit(std::string(65, 'a')));
  EXPECT_EQ(subjectSite.boxes.at(0).id, fw::IDS_ENTER_64_CHARS);
  s.CancelEdit();
  s.GotoCell(0, 2);
  EXPECT_TRUE(s.KeyDown(fw::kKeyTab));
  EXPECT_EQ(s.CurrentRow(), 0);
}

TEST_F(GatewayMail, RefreshMarksEveryFieldAndAFailedLinkSaysSo) {
  OpenPage();
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_EQ(page.Mask(CMailDlg::kBlock1), 0xDFC0FFC0u);
  EXPECT_EQ(page.Mask(CMailDlg::kBlock2), 0xFFC00000u);
  EXPECT_EQ(page.Mask(CMailDlg::kBlock10), 0x80000000u);

  h.link.openResult = -1;
  ASSERT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(h.ui.boxes.size(), 3u);  // the link's own message per block first
  ASSERT_EQ(site.boxes.size(), 3u);
  for (const auto& box : site.boxes) {
    EXPECT_EQ(box.id, gw::IDS_GW_COMM_ERROR);
    EXPECT_EQ(box.text, "Communication error");
  }
}

}  // namespace
