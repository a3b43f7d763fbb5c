// KQ-20's Overview, Basic, IP Filter, Alarm and Permission pages on
// scripted cards: the texts shown, the bytes each Apply sends, the checks
// that refuse a value, and what a restored backup or a backup in the
// making does to each page.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "modules/kq20/core/alarm_page.h"
#include "modules/kq20/core/alarm_value.h"
#include "modules/kq20/core/basic_page.h"
#include "modules/kq20/core/ip_filter_page.h"
#include "modules/kq20/core/overview_page.h"
#include "modules/kq20/core/permission_page.h"
#include "modules/kq20/core/security_page.h"
#include "support/fake_grid_site.h"
#include "support/grid_checks.h"
#include "support/kq20_harness.h"

namespace {

using kq20test::Bytes;
using kq20test::Kq20;
using kq20test::PageFixture;

// Offsets are in bytes from the start of a block. In most blocks written here the first word is
// the mask of changed fields; the alarm block 0x2A has the server address there instead.
std::uint32_t BE32(const Bytes& b, std::size_t at) { return fw::GetBE32(&b[at]); }
std::uint16_t BE16(const Bytes& b, std::size_t at) { return fw::GetBE16(&b[at]); }

// ---------------------------------------------------------------- Overview

TEST(Kq20Overview, PowerTextByDriveTypeCode) {
  // Each text starts with a space because it is appended to the model name. Codes 96, 499 and 519
  // lie just outside the known ranges, and some codes inside them, such as 34, give a voltage
  // without a power.
  const std::pair<int, const char*> cases[] = {
      {4, " 230V 1.0HP"},    {5, " 460V 1.0HP"},      {12, " 230V 7.5HP"},   {15, " 460V 10HP"},
      {32, " 230V 100HP"},   {33, " 460V 100HP"},     {34, " 220V"},         {35, " 460V 125HP"},
      {36, " 220V"},         {51, " 460V 475HP"},     {52, " 220V"},         {53, " 440V"},
      {93, " 460V 5.0HP"},   {95, " 440V"},           {0, " 220V"},          {96, " Unknown Type"},
      {500, " 575V, 0.05HP"}, {508, " 575V, 7.5HP"},  {518, " 575V, 100HP"}, {519, " Unknown Type"},
      {499, " Unknown Type"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(kq20::PowerText(code), text) << code;
}

// Without an identification the page builds the drive's texts from the parameter table; with one
// it shows the identified texts instead. The document is changed between activations, so the test
// relies on OnSetActive reading it anew.
TEST(Kq20Overview, CardTextsAndTheDriveFromItsParameters) {
  PageFixture<kq20::COverViewDlg> f;
  auto card = Kq20(7, 0x0107);
  fw::PutBE16(&card.blocks[0x0B][16], 12);  // StationAddr
  ASSERT_TRUE(f.Open(card));
  EXPECT_EQ(f.page.m_module, "KQ-20");
  EXPECT_EQ(f.page.m_firmware, "1.07");
  EXPECT_EQ(f.page.m_mac, "00:18:23:20:00:07");
  EXPECT_EQ(f.page.m_ip, "127.0.0.7");
  EXPECT_EQ(f.page.m_commAddress, "12");

  // Not identified: model name, power of entry 0, version of entry 6.
  auto& t = f.h.doc->DriveParameterTable;
  f.h.doc->DriveModelName = "VFD-C";
  // Code 35 gives " 460V 125HP", the same text as in the table test above.
  t.entries[0].value = 35;
  t.entries[6].defaultValue = 107;
  // 0x0200 stands for two decimals, so 107 is shown as 1.07. Below, the value 0 shows as a plain
  // "0" with the same attributes.
  t.entries[6].attributes = 0x0200;
  ASSERT_TRUE(f.page.OnSetActive());  // reloads on every activation
  EXPECT_EQ(f.page.m_drive, "VFD-C 460V 125HP");
  EXPECT_EQ(f.page.m_driveVersion, "1.07");
  t.entries[6].defaultValue = 0;
  f.page.OnSetActive();
  EXPECT_EQ(f.page.m_driveVersion, "0");

  // Identified: its own texts, "N/A" for a missing one.
  f.h.doc->DriveIdentification = {true, "00060000FF000004", "C2000", ""};
  f.page.OnSetActive();
  EXPECT_EQ(f.page.m_drive, "C2000");
  EXPECT_EQ(f.page.m_driveVersion, "N/A");
  EXPECT_TRUE(f.site.boxes.empty());
}

// Status 3 passes silently, while 0x8005 and 0xC003 each bring one warning. 0xC003 has both top
// bits set, yet only box 868 appears, not 872 as well.
TEST(Kq20Overview, ReplyStatusWarningsOnOpening) {
  const std::pair<std::uint16_t, std::vector<int>> cases[] = {{3, {}}, {0x8005, {872}}, {0xC003, {868}}};
  for (const auto& [replyStatus, boxes] : cases) {
    const std::uint16_t status = replyStatus;  // a lambda may not capture a binding here
    PageFixture<kq20::COverViewDlg> f;
    // Installed before the search, so that it already acts on the replies read while the node is
    // opened. Replies other than a successful read pass unchanged.
    f.h.link.tamper = [&](Bytes& reply, int) {
      if (fw::RequestHeader::FromBytes(reply.data()).CommandOrStatus() == fw::kStatusReadOk)
        fw::PutBE16(&reply[8], status);
    };
    f.h.link.devices = {Kq20(1)};
    f.h.doc->SearchModules();
    ASSERT_TRUE(f.h.doc->OpenNode(0));
    f.page.SetDocument(f.h.doc.get());
    f.page.SetSite(&f.site);
    f.page.OnInitDialog();
    EXPECT_EQ(f.BoxIds(), boxes) << status;
  }
}

// ------------------------------------------------------------------- Basic

// A card on Static with keep-alive 30 and loss handling 1.
fwtest::FakeDevice BasicCard(std::uint16_t firmware = 0x0106) {
  // The card's address is 127.0.0.3. Offsets 36, 40 and 44 of block 0 hold the addresses, and the
  // word at 58 tells static (0) from DHCP.
  auto card = Kq20(3, firmware);
  Bytes& b0 = card.blocks[0];
  fw::PutBE32(&b0[40], 0xFFFFFF00);
  fw::PutBE32(&b0[44], 0x7F0000FE);
  fw::PutBE16(&b0[58], 0);
  fw::PutBE16(&card.blocks[0x0B][30], 30);
  fw::PutBE16(&card.blocks[0x0B][20], 1);
  return card;
}

// The third choice of IP configuration comes with firmware 1.06. The loss handling controls show
// from 1.03 to 1.06 and are hidden again in 1.07.
TEST(Kq20Basic, LoadsByFirmware) {
  const struct {
    std::uint16_t firmware;
    std::size_t items;
    bool lossShown;
  } cases[] = {{0x0102, 2, false}, {0x0103, 2, true}, {0x0105, 2, true},
               {0x0106, 3, true},  {0x0107, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    PageFixture<kq20::CBasicDlg> f;
    ASSERT_TRUE(f.Open(BasicCard(c.firmware)));
    EXPECT_EQ(f.page.IpConfigItems().size(), c.items);
    EXPECT_EQ(f.page.m_name, "Drive-3");
    EXPECT_EQ(f.page.m_ip, 0x7F000003u);
    EXPECT_EQ(f.page.m_keepAlive, "30");
    // The value is loaded from the card even where its controls are hidden.
    EXPECT_EQ(f.page.m_lossConn, 1);
    for (int id : {1064, 1065, 1066}) EXPECT_EQ(f.page.IsControlShownByPage(id), c.lossShown);
    EXPECT_FALSE(f.page.IsControlShownByPage(1062));  // Refresh: the card has an address
    EXPECT_TRUE(f.page.IsControlEnabled(1061));
  }
  // DHCPEn 3 and above shows DHCP; no address offers Refresh.
  PageFixture<kq20::CBasicDlg> f;
  auto card = BasicCard();
  // 7 stands for any value of 3 or more, which the page shows as the DHCP entry, index 1.
  fw::PutBE16(&card.blocks[0][58], 7);
  // The address is cleared in the block and in the device itself, so that the card has none
  // wherever the page gets it from.
  fw::PutBE32(&card.blocks[0][36], 0);
  card.ip = 0;
  ASSERT_TRUE(f.Open(card));
  EXPECT_EQ(f.page.m_ipConfig, 1);
  EXPECT_TRUE(f.page.IsControlShownByPage(1062));
  EXPECT_FALSE(f.page.IsControlEnabled(1061));
}

TEST(Kq20Basic, StaticToDhcpCarriesTheAddressesAfterTheQuestion) {
  PageFixture<kq20::CBasicDlg> f;
  ASSERT_TRUE(f.Open(BasicCard()));
  // The tests play the user: first the member takes the new value, then the change handler runs,
  // as a dialog would do it.
  f.page.m_ipConfig = 1;
  f.page.OnIpConfigChanged();
  EXPECT_FALSE(f.page.IsControlEnabled(1061));
  ASSERT_TRUE(f.page.OnApply());
  EXPECT_EQ(f.BoxIds(), std::vector<int>{3007});
  EXPECT_EQ(f.site.boxes[0].text, "Modifying Network Setup may cause connection terminated!!");
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0x00);
  const Bytes& b = writes[0].second;
  ASSERT_EQ(b.size(), 64u);
  // The name's bit is 0x80000000 and is clear here. The four bits set cover the configuration word
  // and the three addresses, which travel together although only the configuration was changed.
  EXPECT_EQ(BE32(b, 0), 0x72000000u);
  EXPECT_EQ(BE16(b, 58), 1);
  // The static addresses are sent along unchanged even though the card is being switched to DHCP.
  EXPECT_EQ(BE32(b, 36), 0x7F000003u);
  EXPECT_EQ(BE32(b, 40), 0xFFFFFF00u);
  EXPECT_EQ(BE32(b, 44), 0x7F0000FEu);
  EXPECT_TRUE(f.h.remoteSets.empty());  // not started by another tool
}

// The handlers run but the values equal the card's, or the name is empty, and neither counts as a
// change. OnApply still succeeds, without the network question.
TEST(Kq20Basic, NothingWrittenWhenNothingReallyChanged) {
  // Static chosen again, an emptied name, an address typed back as it was.
  PageFixture<kq20::CBasicDlg> f;
  ASSERT_TRUE(f.Open(BasicCard()));
  f.page.OnIpConfigChanged();
  f.page.m_name.clear();
  f.page.OnNameChanged();
  f.page.OnIpChanged();
  ASSERT_TRUE(f.page.OnApply());
  EXPECT_TRUE(f.Writes().empty());
  EXPECT_TRUE(f.site.boxes.empty());
}

TEST(Kq20Basic, KeepAliveAloneWritesBlock0BAsReadWithoutTheQuestion) {
  const struct {
    std::uint16_t firmware;
    std::uint16_t loss;
  } cases[] = {{0x0106, 0}, {0x0107, 0}, {0x0102, 1}};  // 1.06 the choice, 1.07 always 0, 1.02 untouched
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    PageFixture<kq20::CBasicDlg> f;
    const auto card = BasicCard(c.firmware);
    ASSERT_TRUE(f.Open(card));
    f.page.m_keepAlive = "65535";
    f.page.OnKeepAliveChanged();
    // BasicCard has loss handling 1, so a 0 in the written block shows that the page put it there,
    // and a 1 shows that the card's value was left alone.
    f.page.m_lossConn = 0;
    f.page.OnLossConnChanged();
    ASSERT_TRUE(f.page.OnApply());
    EXPECT_TRUE(f.site.boxes.empty());
    const auto writes = f.Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, 0x0B);
    // The expected block starts from the card's own bytes, so a byte altered anywhere else in
    // block 0x0B makes the comparison fail.
    Bytes expected = card.blocks.at(0x0B);
    // One bit covers the whole write: the mask is the same whether or not the loss handling
    // changes with the keep-alive.
    fw::PutBE32(&expected[0], 0x80000000);
    fw::PutBE16(&expected[30], 65535);
    fw::PutBE16(&expected[20], c.loss);
    EXPECT_EQ(writes[0].second, expected);
  }
}

// The limits are 10 and 65535; 9 and 65536 lie just outside. An empty text and letters are refused
// in the same way, and the field returns to the card's 30.
TEST(Kq20Basic, KeepAliveOutOfRangeComesBackAndNothingIsWritten) {
  for (const char* text : {"9", "65536", "", "abc"}) {
    SCOPED_TRACE(text);
    PageFixture<kq20::CBasicDlg> f;
    ASSERT_TRUE(f.Open(BasicCard()));
    f.page.m_keepAlive = text;
    f.page.OnKeepAliveChanged();
    EXPECT_FALSE(f.page.OnApply());
    EXPECT_EQ(f.BoxIds(), std::vector<int>{888});
    EXPECT_EQ(f.site.boxes[0].text, "Out of range");
    EXPECT_EQ(f.page.m_keepAlive, "30");
    EXPECT_TRUE(f.Writes().empty());
  }
  PageFixture<kq20::CBasicDlg> f;
  ASSERT_TRUE(f.Open(BasicCard()));
  // The lower limit itself passes. The upper one, 65535, is accepted in the test before this.
  f.page.m_keepAlive = "10";
  EXPECT_TRUE(f.page.ValidateKeepAlive());
}

TEST(Kq20Basic, CancelledNetworkChangeWritesNothing) {
  PageFixture<kq20::CBasicDlg> f;
  ASSERT_TRUE(f.Open(BasicCard()));
  f.site.answer = fw::BoxAnswer::Cancel;
  f.page.m_netmask = 0xFFFF0000;
  f.page.OnNetmaskChanged();
  // A keep-alive change needs no question by itself, but Cancel holds back the whole Apply, so
  // block 0x0B must not go out either.
  f.page.m_keepAlive = "40";
  f.page.OnKeepAliveChanged();
  EXPECT_FALSE(f.page.OnApply());
  EXPECT_EQ(f.BoxIds(), std::vector<int>{3007});
  EXPECT_TRUE(f.Writes().empty());
  // The edits stay marked, so Apply can be tried again after a Cancel.
  EXPECT_TRUE(f.page.IsModified());
}

TEST(Kq20Basic, AfterAToolStartTheHostFollowsTheCard) {
  PageFixture<kq20::CBasicDlg> f;
  ASSERT_TRUE(f.Open(BasicCard()));
  f.h.doc->toolStart = true;
  f.page.m_name = "Press line 4";
  f.page.OnNameChanged();  // no network bit: no question, but the address is followed
  // 0x7F000063 is 127.0.0.99. Changing the address sets a network bit, so the question does
  // appear.
  f.page.m_ip = 0x7F000063;
  f.page.OnIpChanged();
  ASSERT_TRUE(f.page.OnApply());
  EXPECT_EQ(f.BoxIds(), std::vector<int>{3007});
  // Name and address share block 0 and go out in a single write; the name starts at offset 4.
  ASSERT_EQ(f.Writes().size(), 1u);
  EXPECT_EQ(f.Writes()[0].second[4], 'P');
  // The remote address is first set to broadcast, then to the card's new address in network byte
  // order, hence htonl. Without toolStart this list stays empty, as the DHCP test above checks.
  EXPECT_EQ(f.h.remoteSets, (std::vector<std::uint32_t>{0xFFFFFFFF, htonl(0x7F000063)}));
  EXPECT_EQ(f.page.m_ip, 0x7F000063u);  // reloaded from the read-back
}

TEST(Kq20Basic, NameCutTo30Characters) {
  PageFixture<kq20::CBasicDlg> f;
  ASSERT_TRUE(f.Open(BasicCard()));
  f.page.m_name = std::string(31, 'N');
  f.page.OnNameChanged();
  ASSERT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& b = writes[0].second;
  EXPECT_EQ(BE32(b, 0), 0x80000000u);
  // The name field takes 32 bytes, from offset 4 to 35. With the text cut to 30 characters, its
  // last two bytes are zero.
  EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 36), std::string(30, 'N') + std::string(2, '\0'));
}

TEST(Kq20Basic, RestoreMarksEveryFieldAndStoreFillsTheWorkRecord) {
  PageFixture<kq20::CBasicDlg> f;
  ASSERT_TRUE(f.Open(BasicCard()));
  f.h.doc->restorePending = true;
  EXPECT_TRUE(f.page.OnSetActive());
  // 0xF2000000 is the name's bit 0x80000000 together with the network bits 0x72000000. No field
  // was edited; the pending restore alone marks them.
  EXPECT_EQ(f.page.Mask(0), 0xF2000000u);
  EXPECT_EQ(f.page.Mask(1), 0x80000000u);
  EXPECT_TRUE(f.page.IsModified());
  // Each flag is lowered before the next part, so that the activations don't mix restore, store
  // and login.
  f.h.doc->restorePending = false;

  f.h.doc->storePending = true;
  // No change handler is called, so the 77 can reach the work record only from the field's value,
  // not through a change mark.
  f.page.m_keepAlive = "77";
  EXPECT_TRUE(f.page.OnSetActive());
  EXPECT_EQ(BE16(Bytes(f.h.protocol().WorkRecord().Block(0x0B).begin(),
                       f.h.protocol().WorkRecord().Block(0x0B).end()), 30), 77);
  // Storing a backup fills the record in memory and must send nothing to the card.
  EXPECT_TRUE(f.Writes().empty());

  f.h.doc->storePending = false;
  f.h.doc->SetLoginRequired(true);
  // A page that needs a login first refuses to become active.
  EXPECT_FALSE(f.page.OnSetActive());
}

// --------------------------------------------------------------- IP Filter

TEST(Kq20IpFilter, RestoreWritesTheRangesNotTheSwitch) {
  PageFixture<kq20::CIPFilterDlg> f;
  ASSERT_TRUE(f.Open(Kq20(4)));
  EXPECT_EQ(f.page.DialogId(), 602);
  f.h.doc->restorePending = true;
  EXPECT_TRUE(f.page.OnSetActive());
  // The eight bits 30 to 23 are set and bit 31 is clear. Restoring therefore leaves the filter's
  // switch as it is on the card.
  EXPECT_EQ(f.page.Mask(0), 0x7F800000u);
  // Lowered before Apply: the marks set on activation have to last by themselves until the write.
  f.h.doc->restorePending = false;
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.Writes().size(), 1u);
  EXPECT_EQ(f.Writes()[0].first, 0x06);
  EXPECT_EQ(BE32(f.Writes()[0].second, 0), 0x7F800000u);
}

// ------------------------------------------------------------------- Alarm

// A card whose alarm block has a server and row 1 watching 0x1234.
fwtest::FakeDevice AlarmCard() {
  // The block keeps sixteen rows in separate arrays: addresses from offset 4, values from 36,
  // attributes from 68, conditions from 100, actions from 116 and mail addresses from 132. Byte
  // order is mixed: addresses and values are low byte first, the server high byte first.
  auto card = Kq20(5);
  Bytes& b = card.blocks[0x2A];
  std::fill(b.begin(), b.end(), 0);
  fw::PutBE32(&b[0], 0x7F000019);
  b[4] = 0x34;  // MW2_Addr1, low byte first
  b[5] = 0x12;
  b[36] = 0x58;  // SetValue1 = 600
  b[37] = 0x02;
  fw::PutBE16(&b[68], 0x0100);  // one decimal
  b[100] = 3;                   // ">="
  b[116] = 2;                   // "Quick Stop"
  const std::string mail = "ops@plant.example";
  std::copy(mail.begin(), mail.end(), b.begin() + 132);
  b[101] = 9;  // row 2: an unknown condition
  return card;
}

// Parameter 0x1234 listed with one decimal and limits 0-600.
void ListParameter(kq20::CKQ20DocCore& doc) {
  auto& t = doc.DriveParameterTable;
  // The table keeps addresses as hexadecimal text, so this has to match the alarm row's 0x1234 in
  // that form.
  t.entries[0].address = "1234";
  t.entries[0].attributes = 0x0100;
  t.entries[0].minimum = 0;
  t.entries[0].maximum = 600;
  // The entry is counted as well as filled in, so that the table has one parameter.
  t.parameterCount = 1;
}

TEST(Kq20Alarm, RowsShownFromTheBlock) {
  PageFixture<kq20::CMailDlg> f;
  ASSERT_TRUE(f.Open(AlarmCard()));
  const kq20::MyCug1& g = f.page.Grid();
  EXPECT_EQ(f.page.m_smtpServer, 0x7F000019u);
  EXPECT_EQ(g.Columns(), 5);
  EXPECT_EQ(g.Rows(), 16);
  EXPECT_EQ(g.Heading(0).text, "Address (Hex)");
  EXPECT_EQ(g.Heading(2).text, "Value (Dec)");
  EXPECT_EQ(g.Heading(4).text, "Mail Address");
  EXPECT_EQ(g.SideText(15), "16");
  // The raw value 600 with one decimal shows as 60. Row 2 has the unknown condition code 9, which
  // shows as X instead of failing the load.
  fwtest::ExpectCellTexts(g, {{0, 0, "1234"}, {1, 0, ">="}, {2, 0, "60"}, {3, 0, "Quick Stop"},
                              {4, 0, "ops@plant.example"}, {1, 1, "X"}, {0, 1, "0000"}, {2, 1, "0"}});
  EXPECT_FALSE(f.page.IsModified());
}

// A text passes three checks: its format (915), its number of decimals (918), then its range (916
// or 917). "60.00" equals the allowed 60 but has a digit too many. "61" scales to 610, over 600,
// and "-5.01" to -501, under -500.
TEST(Kq20Alarm, ValueRulesByTheParameter) {
  kq20::AlarmValueLimits listed;
  listed.listed = true;
  listed.attributes = 0x0100;
  listed.maximum = 600;
  kq20::AlarmValueLimits signedTwo;
  signedTwo.attributes = 0x0280;
  signedTwo.minimum = -500;
  signedTwo.maximum = 500;
  const kq20::AlarmValueLimits unlisted;
  const struct {
    const char* text;
    const kq20::AlarmValueLimits& limits;
    int id;
    const char* message;
  } cases[] = {
      {"60.0", listed, 0, ""},
      {"60", listed, 0, ""},
      {"60.00", listed, 918, "The entered Value(Dec) No. 3 is incorrect.\nDecimal point only support 1 digit"},
      {"61", listed, 917, "The entered Value(Dec) No. 3 is incorrect.\nValue range in [0 ~ 60]"},
      {"65535", unlisted, 0, ""},
      {"65536", unlisted, 916, "The entered Value(Dec) No. 3 is incorrect.\nValue range in [0 ~ 65535]"},
      {"-1", unlisted, 916, "The entered Value(Dec) No. 3 is incorrect.\nValue range in [0 ~ 65535]"},
      {"1.5", unlisted, 918, "The entered Value(Dec) No. 3 is incorrect.\nDecimal point only support 0 digit"},
      {"-5.00", signedTwo, 0, ""},
      {"-5.01", signedTwo, 917, "The entered Value(Dec) No. 3 is incorrect.\nValue range in [-5 ~ 5]"},
      {"-", unlisted, 915, "The entered Value(Dec) No. 3 format is incorrect"},
      {".5", listed, 915, "The entered Value(Dec) No. 3 format is incorrect"},
      {"1.2.3", listed, 915, ""},
      {"--1", signedTwo, 915, ""},
      {"-.5", signedTwo, 915, ""},
      {"5.-", signedTwo, 915, ""},
      {"12-3", unlisted, 915, ""},
      {"1-2", unlisted, 915, ""},
      {"1e3", unlisted, 915, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The last argument is the row number that the message names, here "No. 3". No result means
    // the text is accepted, which the table writes as id 0.
    const auto m = kq20::CheckAlarmValue(c.text, c.limits, 3);
    EXPECT_EQ(m ? m->id : 0, c.id);
    // The message text is compared only where the case gives one; the other cases check just the
    // id.
    if (m && *c.message) {
      EXPECT_EQ(m->text, c.message);
    }
  }
  EXPECT_EQ(kq20::ScaledAlarmValue("60.0", 1), 600);
  // Missing decimals are filled up, so "60" and "60.0" both give 600. In the same way "2.5" with
  // two decimals gives 250.
  EXPECT_EQ(kq20::ScaledAlarmValue("60", 1), 600);
  EXPECT_EQ(kq20::ScaledAlarmValue("-5", 2), -500);
  EXPECT_EQ(kq20::ScaledAlarmValue("2.5", 2), 250);
  EXPECT_EQ(kq20::AlarmValueText(0xFE0C, 0x0180), "-50");  // signed, one decimal: -500 / 10
  // Without the sign attribute the same word 0xFE0C reads as 65036.
  EXPECT_EQ(kq20::AlarmValueText(0xFE0C, 0x0000), "65036");
}

TEST(Kq20Alarm, CellChecksPutTheOldTextBack) {
  PageFixture<kq20::CMailDlg> f;
  ASSERT_TRUE(f.Open(AlarmCard()));
  ListParameter(*f.h.doc);
  kq20::MyCug1& g = f.page.Grid();
  fwtest::FakeGridSite gridSite;
  // The grid reports to a site of its own here, so boxes from cell checks are kept apart from
  // those the page shows.
  g.SetSite(&gridSite);
  const struct {
    int column;
    std::string text;
    int box;
  } cases[] = {{0, "12G4", 956},
               {4, std::string(64, 'a'), 875},
               {4, "nobody.example", 861},
               {2, "60.00", 918},
               {2, "61", 917}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    gridSite.boxes.clear();
    // Taken before the edit, to show that a refused text leaves the cell as it was.
    const std::string before = g.Text(c.column, 0);
    ASSERT_TRUE(g.StartEdit(c.column, 0));
    EXPECT_FALSE(g.FinishEdit(c.text));
    g.CancelEdit();
    EXPECT_EQ(g.Text(c.column, 0), before);
    ASSERT_EQ(gridSite.boxes.size(), 1u);
    // The text of 64 letters has no at sign either, yet it gets 875 and not 861: the length is
    // checked first.
    EXPECT_EQ(gridSite.boxes[0].id, c.box);
  }
  EXPECT_FALSE(f.page.IsModified());
  // 63 characters with the at sign pass and mark the grid changed.
  const std::string mail = std::string(50, 'm') + "@plant.example";
  // 50 letters and the 14 characters of the domain part make 64, one too many, so the refusal
  // below comes from the length alone. Dropping the first letter gives 63.
  ASSERT_EQ(mail.size(), 64u);
  ASSERT_TRUE(g.StartEdit(4, 0));
  EXPECT_FALSE(g.FinishEdit(mail));
  g.CancelEdit();
  ASSERT_TRUE(g.StartEdit(4, 0));
  EXPECT_TRUE(g.FinishEdit(mail.substr(1)));
  EXPECT_TRUE(f.page.GridChanged());
  EXPECT_TRUE(f.page.IsModified());
}

TEST(Kq20Alarm, ApplyWritesTheWholeBlockWithLittleEndianFields) {
  PageFixture<kq20::CMailDlg> f;
  const auto card = AlarmCard();
  ASSERT_TRUE(f.Open(card));
  // The parameter is listed after the page has loaded, so checks and Apply must consult the table
  // as it is then. Row 1 keeps its attributes 0x0100 because the listed parameter has the same.
  ListParameter(*f.h.doc);
  kq20::MyCug1& g = f.page.Grid();
  // Row 2 watches an unlisted address with "<>" and "Stop".
  ASSERT_TRUE(g.StartEdit(0, 1));
  ASSERT_TRUE(g.FinishEdit("0a0b"));
  g.DropListSelected(1, 1, "<>");
  g.DropListSelected(3, 1, "Stop");
  ASSERT_TRUE(g.StartEdit(2, 1));
  ASSERT_TRUE(g.FinishEdit("40000"));
  ASSERT_TRUE(g.StartEdit(2, 0));
  // With one decimal, 59.5 is stored as 595, or 0x0253.
  ASSERT_TRUE(g.FinishEdit("59.5"));
  ASSERT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0x2A);
  // The alarm block has no change mask. It is written whole, so the expected bytes are the card's
  // own with the edited ones replaced.
  Bytes expected = card.blocks.at(0x2A);
  expected[36] = 0x53;  // 595 low byte first
  expected[37] = 0x02;
  expected[6] = 0x0B;  // 0x0A0B low byte first
  expected[7] = 0x0A;
  expected[38] = 0x40;  // 40000 = 0x9C40
  expected[39] = 0x9C;
  expected[70] = 0x40;  // unlisted: the bytes 0x40, 0x00
  expected[71] = 0x00;
  // "<>" is stored as 5, which replaces the unknown 9 of this row, and "Stop" is stored as 3.
  expected[101] = 5;
  expected[117] = 3;
  // These rows were not touched, but Apply sets the attributes of each row again from the
  // parameter list, so their bytes change too.
  for (int r = 2; r < 16; ++r) {  // empty rows: unlisted address 0
    expected[68 + 2 * r] = 0x40;
    expected[69 + 2 * r] = 0x00;
  }
  EXPECT_EQ(writes[0].second, expected);
  EXPECT_TRUE(f.BoxIds().empty());
  EXPECT_FALSE(f.page.IsModified());
}

TEST(Kq20Alarm, ABadRowStopsTheWholeStore) {
  PageFixture<kq20::CMailDlg> f;
  ASSERT_TRUE(f.Open(AlarmCard()));
  ListParameter(*f.h.doc);
  kq20::MyCug1& g = f.page.Grid();
  ASSERT_TRUE(g.StartEdit(4, 0));
  // A valid edit in the same row marks the page changed, so Apply goes on to check the rows. The
  // value cell itself isn't edited.
  ASSERT_TRUE(g.FinishEdit("new@plant.example"));
  // The drive's list changed under the row: 60.0 no longer fits.
  f.h.doc->DriveParameterTable.entries[0].maximum = 500;
  EXPECT_FALSE(f.page.OnApply());
  EXPECT_EQ(f.BoxIds(), std::vector<int>{917});
  EXPECT_EQ(f.site.boxes[0].text, "The entered Value(Dec) No. 1 is incorrect.\nValue range in [0 ~ 50]");
  EXPECT_TRUE(f.Writes().empty());
  EXPECT_TRUE(f.page.IsModified());
  // The typed mail address survives the refusal, so the user only has to correct the value.
  EXPECT_EQ(g.Text(4, 0), "new@plant.example");
}

TEST(Kq20Alarm, UnchangedWritesNothingRestoreWritesAll) {
  PageFixture<kq20::CMailDlg> f;
  ASSERT_TRUE(f.Open(AlarmCard()));
  ASSERT_TRUE(f.page.OnApply());
  EXPECT_TRUE(f.Writes().empty());
  f.h.doc->restorePending = true;
  EXPECT_TRUE(f.page.OnSetActive());
  f.h.doc->restorePending = false;
  // Nothing was typed; the pending restore alone marks the grid as changed.
  EXPECT_TRUE(f.page.IsModified());
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.Writes().size(), 1u);
  // Sixteen mail fields of 64 bytes after the first 132 bytes make 1156, the whole block.
  EXPECT_EQ(f.Writes()[0].second.size(), 1156u);
}

// ---------------------------------------------------------------- Security

TEST(Kq20Security, NewPasswordRules) {
  // 862 is for two texts that differ, 984 for a length other than four, 983 for a character that
  // is not a digit. "12 4" has the right length, so its space is what refuses it. Two empty texts
  // are accepted.
  const struct {
    const char *password, *confirmation;
    int refusal;
  } cases[] = {{"", "", 0},          {"5678", "5678", 0},   {"5678", "5679", 862},
               {"123", "123", 984},  {"12345", "12345", 984}, {"12a4", "12a4", 983},
               {"12 4", "12 4", 983}};
  for (const auto& c : cases)
    EXPECT_EQ(kq20::CSecurityDlg::NewPasswordRefusal(c.password, c.confirmation), c.refusal)
        << c.password;
}

TEST(Kq20Security, ARefusedPasswordIsToldAndNothingIsSent) {
  PageFixture<kq20::CSecurityDlg> f;
  ASSERT_TRUE(f.Open(Kq20(8)));
  f.page.m_modify = true;
  f.page.m_password = f.page.m_confirmPassword = "12a4";
  EXPECT_FALSE(f.page.OnApply());
  EXPECT_EQ(f.BoxIds(), std::vector<int>{983});
  EXPECT_EQ(f.site.boxes[0].text, "Password only accepts numbers [0-9]");
  // Both fields are emptied after a refusal, so the password has to be typed twice again.
  EXPECT_TRUE(f.page.m_password.empty());
  EXPECT_TRUE(f.page.m_confirmPassword.empty());
  EXPECT_TRUE(f.Writes().empty());
  // Four digits go out in NewPWD with the password bit alone.
  f.site.boxes.clear();
  f.page.m_modify = true;
  f.page.m_password = f.page.m_confirmPassword = "5678";
  EXPECT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(BE32(writes[0].second, 0), 0x08000000u);
  // The new password lies at offset 48 as four characters, not as a number.
  EXPECT_EQ(std::string(writes[0].second.begin() + 48, writes[0].second.begin() + 52), "5678");
  // A password that was sent brings box 870, so a box here does not mean a refusal.
  EXPECT_EQ(f.BoxIds(), std::vector<int>{870});
}

// -------------------------------------------------------------- Permission

// Block 0x34: write permission on, major master 127.0.0.50, detection 1,
// condition 0, Modbus major + 2.5 s, EtherNet/IP implicit + all + 10 s.
fwtest::FakeDevice PermissionCard() {
  // The time limits are in milliseconds, split over two words with the high word first: offsets 24
  // and 26 for Modbus, 32 and 34 for EtherNet/IP.
  auto card = Kq20(6, 0x0107);
  Bytes& b = card.blocks[0x34];
  fw::PutBE32(&b[4], 0x7F000032);
  fw::PutBE16(&b[8], 1);
  fw::PutBE16(&b[12], 1);
  fw::PutBE16(&b[14], 0);
  fw::PutBE16(&b[22], 1);
  fw::PutBE16(&b[24], 0);
  fw::PutBE16(&b[26], 2500);
  fw::PutBE16(&b[30], 5);
  fw::PutBE16(&b[32], 0);
  fw::PutBE16(&b[34], 10000);
  return card;
}

using PermissionPage = kq20::CCommunctionParameterSettingDialog;

TEST(Kq20Permission, LoadsUnmodifiedAndWritesNothingUnchanged) {
  PageFixture<PermissionPage> f;
  ASSERT_TRUE(f.Open(PermissionCard()));
  EXPECT_TRUE(f.page.m_writePermission);
  EXPECT_EQ(f.page.m_majorMasterIp, 0x7F000032u);
  EXPECT_EQ(f.page.m_detection, 1);
  EXPECT_EQ(f.page.m_condition, 0);
  EXPECT_TRUE(f.page.m_modbusMajor);
  EXPECT_FALSE(f.page.m_modbusAll);
  // The page shows tenths of a second: 2500 ms becomes 25, and 10000 ms below becomes 100.
  EXPECT_EQ(f.page.m_modbusTimeout, "25");
  EXPECT_TRUE(f.page.m_eipImplicit);
  EXPECT_FALSE(f.page.m_eipMajor);
  EXPECT_TRUE(f.page.m_eipAll);
  EXPECT_EQ(f.page.m_eipTimeout, "100");
  EXPECT_FALSE(f.page.IsControlShownByPage(1090));
  // Looking at the page changes nothing: Apply stays off.
  EXPECT_FALSE(f.page.IsModified());
  EXPECT_FALSE(f.page.IsChanged());
  ASSERT_TRUE(f.page.OnApply());
  EXPECT_TRUE(f.Writes().empty());
  EXPECT_TRUE(f.site.boxes.empty());
}

// Two rules meet here: only one protocol can have the major condition, and within a protocol major
// and all exclude each other. The handler runs after the member is set, as a click changes the box
// first.
TEST(Kq20Permission, ExclusivePairsTheClickedBoxWins) {
  PageFixture<PermissionPage> f;
  ASSERT_TRUE(f.Open(PermissionCard()));
  // 1084 with 1087 and 1085 checked: both go.
  f.page.m_eipMajor = true;
  f.page.OnEipMajorClicked();
  EXPECT_FALSE(f.page.m_modbusMajor);
  EXPECT_FALSE(f.page.m_eipAll);
  // 1085 takes 1084 away; 1087 takes 1084 and 1088; 1088 takes 1087.
  f.page.m_eipAll = true;
  f.page.OnEipAllClicked();
  EXPECT_FALSE(f.page.m_eipMajor);
  // Both boxes that the Modbus major box excludes are set at once, so that one click has to clear
  // the two.
  f.page.m_eipMajor = f.page.m_modbusAll = true;
  f.page.m_modbusMajor = true;
  f.page.OnModbusMajorClicked();
  EXPECT_FALSE(f.page.m_eipMajor);
  EXPECT_FALSE(f.page.m_modbusAll);
  f.page.m_modbusAll = true;
  f.page.OnModbusAllClicked();
  EXPECT_FALSE(f.page.m_modbusMajor);
  // The all boxes of the two protocols don't exclude each other, so this one stays checked.
  EXPECT_TRUE(f.page.m_eipAll);
}

TEST(Kq20Permission, UncheckingWritePermissionRestoresTheMasterAndDropsItsConditions) {
  PageFixture<PermissionPage> f;
  ASSERT_TRUE(f.Open(PermissionCard()));
  f.page.m_majorMasterIp = 0x7F000099;
  f.page.m_eipMajor = true;
  f.page.m_writePermission = false;
  f.page.OnWritePermissionClicked();
  EXPECT_EQ(f.page.m_majorMasterIp, 0x7F000032u);
  EXPECT_FALSE(f.page.m_eipMajor);
  EXPECT_FALSE(f.page.m_modbusMajor);
  for (int id : {1079, 1084, 1087}) EXPECT_FALSE(f.page.IsControlEnabled(id));
  // The two limits of the allowed range: 1000 is 100000 ms, which is 0x000186A0 and needs the high
  // word, and 1 is 100 ms.
  f.page.m_modbusTimeout = "1000";
  f.page.m_eipTimeout = "1";
  f.page.m_cableUnplugged = true;  // hidden; never written
  ASSERT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0x34);
  const Bytes& b = writes[0].second;
  ASSERT_EQ(b.size(), 68u);
  // A single bit marks the block as changed, and all the fields go along in the write.
  EXPECT_EQ(BE32(b, 0), 0x80000000u);
  EXPECT_EQ(BE32(b, 4), 0x7F000032u);
  EXPECT_EQ(BE16(b, 8), 0);      // srv_rw
  EXPECT_EQ(BE16(b, 10), 0);     // cln_conn
  EXPECT_EQ(BE16(b, 12), 1);     // com_dete
  EXPECT_EQ(BE16(b, 16), 0);     // eth_disconn
  EXPECT_EQ(BE16(b, 22), 0);     // mod_cond: major dropped
  EXPECT_EQ(BE16(b, 24), 1);     // 100000 ms, high word first
  EXPECT_EQ(BE16(b, 26), 0x86A0);
  EXPECT_EQ(BE16(b, 30), 5);     // implicit + all
  EXPECT_EQ(BE16(b, 32), 0);
  EXPECT_EQ(BE16(b, 34), 100);
}

// Each bad text is tried in both fields, with a fresh page each time, so one refusal can't hide
// behind the other. The refused field returns to the card's value.
TEST(Kq20Permission, TimeoutsOutsideOneToThousandAreRefused) {
  for (const char* text : {"0", "1001", "", "x"}) {
    for (bool modbus : {true, false}) {
      SCOPED_TRACE(std::string(text) + (modbus ? " modbus" : " explicit"));
      PageFixture<PermissionPage> f;
      ASSERT_TRUE(f.Open(PermissionCard()));
      (modbus ? f.page.m_modbusTimeout : f.page.m_eipTimeout) = text;
      EXPECT_FALSE(f.page.OnApply());
      EXPECT_EQ(f.BoxIds(), std::vector<int>{888});
      EXPECT_EQ(modbus ? f.page.m_modbusTimeout : f.page.m_eipTimeout, modbus ? "25" : "100");
      EXPECT_TRUE(f.Writes().empty());
    }
  }
}

TEST(Kq20Permission, ATimeoutOf25TravelsAs0And0x09C4) {
  PageFixture<PermissionPage> f;
  ASSERT_TRUE(f.Open(PermissionCard()));
  // 25 tenths are 2500 ms, or 0x09C4, which fits the low word and leaves the high one 0.
  f.page.m_eipTimeout = "25";
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.Writes().size(), 1u);
  EXPECT_EQ(BE16(f.Writes()[0].second, 32), 0);
  EXPECT_EQ(BE16(f.Writes()[0].second, 34), 0x09C4);
  EXPECT_EQ(BE16(f.Writes()[0].second, 26), 2500);  // the other one as it was
}

}  // namespace
