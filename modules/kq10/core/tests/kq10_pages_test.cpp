// KQ-10's Overview, Basic, COM Setup, Gateway, RTU Clock and page set on
// scripted devices: texts and colours shown, the bits each change sets and
// the store prunes, the range checks on leaving an edit and again on Apply.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "modules/framework/core/pages/gateway_security_page.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/kq10/core/basic_page.h"
#include "modules/kq10/core/gateway_page.h"
#include "modules/kq10/core/kq10_pages.h"
#include "modules/kq10/core/kq10_strings.h"
#include "modules/kq10/core/overview_page.h"
#include "support/kq10_harness.h"

namespace {

using kq10test::Bytes;
using kq10test::Kq10;
using kq10test::PageFixture;

// Block 0x0B with these point counts and slot codes.
Bytes Status(std::int16_t in, std::int16_t out, std::uint16_t count, std::vector<std::uint16_t> slots) {
  // The buffer starts zeroed, so a slot not given reads back as code 0. Signed point counts go out
  // in two's complement, -1 as 0xFFFF. Slot codes start at byte 52, two bytes each, so the 132
  // bytes hold at most 40 of them; nothing here checks that.
  Bytes b(132);
  fw::PutBE16(&b[18], static_cast<std::uint16_t>(in));
  fw::PutBE16(&b[20], static_cast<std::uint16_t>(out));
  fw::PutBE16(&b[50], count);
  for (std::size_t i = 0; i < slots.size(); ++i) fw::PutBE16(&b[52 + 2 * i], slots[i]);
  return b;
}

TEST(Kq10Pages, NineCaptionsInOrder) {
  std::vector<std::string> captions;
  std::vector<bool> locked;
  for (const auto& p : kq10::Pages()) {
    captions.push_back(p.caption);
    locked.push_back(p.allowedWhileLocked);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Overview", "Basic", "RTU Clock", "IP Filter",
                                                "Smart PLC", "Analog Input/Output Module",
                                                "I/O Monitor", "Gateway", "Security"}));
  // Each entry belongs to the caption at the same index: Overview and Security stay open on a
  // locked device, the seven pages between them do not.
  EXPECT_EQ(locked, (std::vector<bool>{true, false, false, false, false, false, false, false, true}));
}

// The limit lies between 128 and 129: 128 / 128 keeps colour 0, while 128 / 129 turns the text to
// 0x0000FF. The third row also shows that a negative count is printed with its sign, as "-1 /
// 300".
TEST(Kq10Overview, PointsSlotsAndTheModule) {
  const struct {
    std::int16_t in, out;
    std::uint32_t colour;
  } points[] = {{128, 129, 0x0000FF}, {128, 128, 0}, {-1, 300, 0x0000FF}};
  for (const auto& c : points) {
    PageFixture<kq10::COverViewDlg> f;
    auto d = Kq10(1, 0x0106);
    d.blocks[0x0B] = Status(c.in, c.out, 2, {0x49, 0x88});
    ASSERT_TRUE(f.Open(d));
    EXPECT_EQ(f.page.m_dio, std::to_string(c.in) + " / " + std::to_string(c.out));
    EXPECT_EQ(f.page.m_dioColour, c.colour);
    EXPECT_EQ(f.page.m_module, "KQ-10");
    EXPECT_EQ(f.page.m_firmware, "1.06");
    EXPECT_EQ(f.page.m_mac, "00:18:23:10:00:01");
    EXPECT_EQ(f.page.m_ip, "127.0.0.1");
    EXPECT_EQ(f.page.m_analogCount, "2");
    // The name carries the code in decimal and the brackets carry it as four hex digits: 0x49 is
    // 73, 0x88 is 136.
    EXPECT_EQ(f.page.m_slots[0], "Kesto-E73 (H'0049)");
    EXPECT_EQ(f.page.m_slots[1], "Kesto-E136 (H'0088)");
    EXPECT_EQ(f.page.m_slots[2], "N/A");
    EXPECT_TRUE(f.site.boxes.empty());
  }
}

// Each row pairs a status word with slot codes. Status 3 raises nothing itself, so the first row's
// 961 comes from code 0x0123; 0x8005 gives 838 with a known module; 0xC003 gives 834, and the
// unknown 0x7777 adds 961 after it. The zero slot in the third row adds no box.
TEST(Kq10Overview, WarningsOnOpening) {
  const struct {
    std::uint16_t status;
    std::vector<std::uint16_t> slots;
    std::vector<int> boxes;
  } cases[] = {{3, {0x0123}, {961}},
               {0x8005, {0x49}, {838}},
               {0xC003, {0x49, 0, 0x7777}, {834, 961}}};
  for (const auto& c : cases) {
    PageFixture<kq10::COverViewDlg> f;
    auto d = Kq10(1);
    d.blocks[0x0B] = Status(0, 0, 1, c.slots);
    // Set before Open, since the boxes are expected by the time it returns. Replies with the
    // read-OK status get the case's word at bytes 8 and 9, whichever block was read; other replies
    // pass unchanged.
    f.h.link.tamper = [&](Bytes& reply, int) {
      if (fw::RequestHeader::FromBytes(reply.data()).CommandOrStatus() == fw::kStatusReadOk)
        fw::PutBE16(reply.data() + 8, c.status == 3 ? 3 : c.status);
    };
    ASSERT_TRUE(f.Open(d));
    EXPECT_EQ(f.BoxIds(), c.boxes);
    if (!c.boxes.empty() && c.boxes.back() == 961) {
      EXPECT_EQ(f.site.boxes.back().text,
                "There are unknown modules, please confirm if there is a new version of Quorvin "
                "can update!");
    }
    EXPECT_EQ(f.page.m_slots[c.slots.size() - 1].substr(0, 7), "Kesto-E");
  }
}

// Opens as a KQ-10 first, then changes the type code in the node's header. The name must be gone
// after the next OnSetActive, so the page has to look at the header again and not keep what it
// took on opening.
TEST(Kq10Overview, AnotherTypeCodeShowsNoModule) {
  PageFixture<kq10::COverViewDlg> f;
  ASSERT_TRUE(f.Open(Kq10(1)));
  f.h.nodes()[0].header.SetTypeCode(0x0601);
  f.page.OnSetActive();
  EXPECT_EQ(f.page.m_module, "");
}

Bytes Timers(std::uint16_t keepAlive, std::uint16_t timeout, std::uint16_t delay, std::uint16_t loss) {
  Bytes b(16);
  fw::PutBE16(&b[4], keepAlive);
  fw::PutBE16(&b[6], timeout);
  fw::PutBE16(&b[8], delay);
  fw::PutBE16(&b[10], loss);
  return b;
}

// Runs the same blocks under 1.05 and 1.06. The loss-comm value is loaded as 1 both times; the
// version decides just whether its control and label are shown.
TEST(Kq10Basic, LoadsBothBlocksAndHidesLossCommBefore106) {
  // The loop variable has the name of the namespace fw. fw::PutBE16 in the body still compiles
  // because a name before :: is looked up among namespaces, types and templates, not variables.
  for (std::uint16_t fw : {std::uint16_t{0x0105}, std::uint16_t{0x0106}}) {
    PageFixture<kq10::CBasicDlg> f;
    auto d = Kq10(1, fw);
    d.blocks[0x21] = Timers(60, 1000, 0, 1);
    fw::PutBE16(&d.blocks[0][58], 1);
    ASSERT_TRUE(f.Open(d));
    EXPECT_EQ(f.page.m_name, "KQ10-1");
    EXPECT_EQ(f.page.m_ipConfig, 1);
    EXPECT_EQ(f.page.m_ip, 0x7F000001u);
    EXPECT_EQ(f.page.m_keepAlive, "60");
    EXPECT_EQ(f.page.m_timeout, "1000");
    EXPECT_EQ(f.page.m_delay, "0");
    EXPECT_EQ(f.page.m_lossComm, 1);
    EXPECT_EQ(f.page.IsControlShownByPage(kq10::CBasicDlg::IDC_LOSS_COMM), fw == 0x0106);
    EXPECT_EQ(f.page.IsControlShownByPage(kq10::CBasicDlg::IDC_LOSS_COMM_LABEL), fw == 0x0106);
    EXPECT_FALSE(f.page.IsControlShownByPage(kq10::CBasicDlg::IDC_REFRESH));
    EXPECT_FALSE(f.page.IsControlEnabled(kq10::CBasicDlg::IDC_IP));  // DHCP
  }
}

TEST(Kq10Basic, DhcpWithUnchangedAddressesSendsOnlyTheConfiguration) {
  PageFixture<kq10::CBasicDlg> f;
  ASSERT_TRUE(f.Open(Kq10(1)));
  f.page.m_ipConfig = 1;
  f.page.OnIpConfigChanged();
  // Changing the configuration marks its own bit 0x02000000 and the three address bits 0x70000000.
  // The mask sent is 0x02000000: the address bits fall away on Apply because the addresses equal
  // those of the device.
  EXPECT_EQ(f.page.Mask(0), 0x72000000u);
  EXPECT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0x00);
  const Bytes& b = writes[0].second;
  ASSERT_EQ(b.size(), 64u);
  EXPECT_EQ(fw::GetBE32(&b[0]), 0x02000000u);
  EXPECT_EQ(fw::GetBE16(&b[58]), 1);
  // Bytes the page does not change go back as the device holds them.
  const Bytes device = Kq10(1).blocks.at(0);
  EXPECT_EQ(Bytes(b.begin() + 36, b.begin() + 58), Bytes(device.begin() + 36, device.begin() + 58));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4])), "KQ10-1");
}

// An emptied name is not a change to send, so the one write is for block 0x21. Its mask 0x90000000
// holds two bits, one for each field changed in that block, keep-alive and loss-comm.
TEST(Kq10Basic, EmptyNameAndTimersInTheirBlock) {
  PageFixture<kq10::CBasicDlg> f;
  ASSERT_TRUE(f.Open(Kq10(1)));
  f.page.m_name.clear();
  f.page.OnNameChanged();
  f.page.m_keepAlive = "65535";
  f.page.OnKeepAliveChanged();
  f.page.m_lossComm = 1;
  f.page.OnLossCommChanged();
  EXPECT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);  // no name change: block 0 stays home
  EXPECT_EQ(writes[0].first, 0x21);
  const Bytes& b = writes[0].second;
  ASSERT_EQ(b.size(), 16u);
  EXPECT_EQ(fw::GetBE32(&b[0]), 0x90000000u);
  EXPECT_EQ(fw::GetBE16(&b[4]), 65535);
  EXPECT_EQ(fw::GetBE16(&b[10]), 1);
  const Bytes device = Kq10(1).blocks.at(0x21);  // the rest as the device holds it
  EXPECT_EQ(Bytes(b.begin() + 12, b.end()), Bytes(device.begin() + 12, device.end()));
}

// The member pointer lets one loop drive three edits. The rows sit on the limits: keep-alive
// refuses 4 and takes 5, delay takes 0. A refusal returns false, puts the old text back and shows
// box 854; an accepted text stays as typed.
TEST(Kq10Basic, TimerOutOfRangeOnLeavingItsEdit) {
  const struct {
    int control;
    std::string kq10::CBasicDlg::*text;
    const char* typed;
    bool refused;
  } cases[] = {
      {kq10::CBasicDlg::IDC_KEEP_ALIVE, &kq10::CBasicDlg::m_keepAlive, "4", true},
      {kq10::CBasicDlg::IDC_KEEP_ALIVE, &kq10::CBasicDlg::m_keepAlive, "65536", true},
      {kq10::CBasicDlg::IDC_KEEP_ALIVE, &kq10::CBasicDlg::m_keepAlive, "5", false},
      {kq10::CBasicDlg::IDC_TIMEOUT, &kq10::CBasicDlg::m_timeout, "-1", true},
      {kq10::CBasicDlg::IDC_DELAY, &kq10::CBasicDlg::m_delay, "0", false},
      {kq10::CBasicDlg::IDC_DELAY, &kq10::CBasicDlg::m_delay, "70000", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    PageFixture<kq10::CBasicDlg> f;
    auto d = Kq10(1);
    d.blocks[0x21] = Timers(60, 1000, 20, 0);
    ASSERT_TRUE(f.Open(d));
    const std::string before = f.page.*c.text;
    f.page.*c.text = c.typed;
    EXPECT_EQ(f.page.OnKillfocusTimer(c.control), !c.refused);
    EXPECT_EQ(f.page.*c.text, c.refused ? before : std::string(c.typed));
    EXPECT_EQ(f.BoxIds(), c.refused ? std::vector<int>{854} : std::vector<int>{});
    if (c.refused) {
      EXPECT_EQ(f.site.boxes[0].text, "Out of range");
    }
  }
}

// The name change is valid and sits in another block than the bad timeout. That it is not written
// either shows that the timer check comes before the first write.
TEST(Kq10Basic, ApplyChecksTheTimersAgainAndWritesNothing) {
  PageFixture<kq10::CBasicDlg> f;
  ASSERT_TRUE(f.Open(Kq10(1)));
  f.page.m_name = "renamed";
  f.page.OnNameChanged();
  f.page.m_timeout = "70000";  // would be 4464 cut to 16 bits
  f.page.OnTimeoutChanged();
  EXPECT_FALSE(f.page.OnApply());
  EXPECT_TRUE(f.Writes().empty());
  EXPECT_EQ(f.BoxIds(), std::vector<int>{854});
}

TEST(Kq10Basic, RefreshReadsBlock0Once) {
  PageFixture<kq10::CBasicDlg> f;
  auto d = Kq10(1);
  fw::PutBE32(&d.blocks[0][36], 0);
  ASSERT_TRUE(f.Open(d));
  EXPECT_TRUE(f.page.IsControlShownByPage(kq10::CBasicDlg::IDC_REFRESH));
  fw::PutBE32(&f.h.link.devices[0].blocks[0][36], 0x7F000009);
  f.h.pacer.sleeps.clear();
  f.page.OnRefresh();
  EXPECT_EQ(f.h.Requests(), std::vector<std::string>{"2:00"});
  EXPECT_EQ(f.h.pacer.sleeps, std::vector<int>{200});
  EXPECT_EQ(f.page.m_ip, 0x7F000009u);
  EXPECT_FALSE(f.page.IsControlShownByPage(kq10::CBasicDlg::IDC_REFRESH));
}

// Block 0x22 as the COM Setup tab reads it. Baud and mode are stored counting from 1 and shown as
// list indexes from 0, so baud 9 selects entry 8 and mode 1 selects entry 0.
Bytes Com(std::uint16_t station, std::uint8_t format, std::uint8_t baud, std::uint16_t mode) {
  Bytes b(32);
  fw::PutBE16(&b[4], station);
  b[12] = format;
  b[13] = baud;
  fw::PutBE16(&b[14], mode);
  return b;
}

// The gateway page of one KQ-10 whose block 0x22 is given, and its COM
// setup tab on the page's site, initialised; parityShown: what the combo
// showed before.
struct ComSetupPage : PageFixture<kq10::CGatewayDlg> {
  bool OpenCom(const Bytes& block22, std::optional<int> parityShown = std::nullopt) {
    auto d = Kq10(1);
    d.blocks[0x22] = block22;
    if (!Open(d)) return false;
    // Must come before OnInitDialog, which loads the block: a format code that does not set the
    // parity then leaves this value to be seen.
    if (parityShown) Setup().m_parity = *parityShown;
    Setup().SetSite(&site);
    Setup().OnInitDialog();
    return true;
  }
  kq10::CComSetupDlg& Setup() { return page.ComSetup(); }
};

// Bit 0 of the format is the data length, bits 1 and 2 the parity, bit 3 the stop bits. 0x0E is
// binary 1110: length entry 0, parity bits 11 for entry 2, stop bits entry 1. 0x03 has parity bits
// 01 for entry 1.
TEST(Kq10ComSetup, LoadsTheLine) {
  const struct {
    std::uint8_t format;
    int dataLength, parity, stopBits;
  } cases[] = {{0x01, 1, 0, 0}, {0x0E, 0, 2, 1}, {0x03, 1, 1, 0}, {0x04, 0, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ComSetupPage f;
    ASSERT_TRUE(f.OpenCom(Com(17, c.format, 9, 1), -1));  // the combo showed -1 before
    kq10::CComSetupDlg& com = f.Setup();
    EXPECT_EQ(com.m_station, "17");
    EXPECT_EQ(com.m_baud, 8);
    EXPECT_EQ(com.m_mode, 0);
    EXPECT_EQ(com.m_dataLength, c.dataLength);
    EXPECT_EQ(com.m_parity, c.parity);  // bits 10 leave it as it was
    EXPECT_EQ(com.m_stopBits, c.stopBits);
  }
}

// Parity entry 2 sets format bits 1 and 2, turning 0x01 into 0x07. The mask 0x10000000 names the
// line alone, yet station 17, baud 9 and mode 1 travel in the block with their loaded values.
TEST(Kq10ComSetup, ParityEvenSendsTheLineBitOnly) {
  ComSetupPage f;
  ASSERT_TRUE(f.OpenCom(Com(17, 0x01, 9, 1)));
  kq10::CComSetupDlg& com = f.Setup();
  int hostMarks = 0;
  com.notifyHost = [&] { ++hostMarks; };
  com.m_parity = 2;
  com.OnLineChanged();
  EXPECT_EQ(hostMarks, 1);
  EXPECT_TRUE(f.page.OnApply());
  const auto writes = f.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0x22);
  const Bytes& b = writes[0].second;
  EXPECT_EQ(b, (Bytes{0x10, 0, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0, 0x07, 9, 0, 1,
                      0,    0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0,    0, 0, 0}));
}

// Mode entry 1 forces data length entry 1 and locks the control. Going back to entry 0 unlocks it
// but does not bring the old length entry 0 back.
TEST(Kq10ComSetup, RtuMasterForcesEightDataBits) {
  ComSetupPage f;
  ASSERT_TRUE(f.OpenCom(Com(1, 0x00, 9, 1)));
  kq10::CComSetupDlg& com = f.Setup();
  EXPECT_EQ(com.m_dataLength, 0);
  EXPECT_TRUE(com.IsControlEnabled(kq10::CComSetupDlg::IDC_DATA_LENGTH));
  com.m_mode = 1;
  com.OnSelchangeMode();
  EXPECT_EQ(com.m_dataLength, 1);
  EXPECT_FALSE(com.IsControlEnabled(kq10::CComSetupDlg::IDC_DATA_LENGTH));
  com.m_mode = 0;
  com.OnSelchangeMode();
  EXPECT_EQ(com.m_dataLength, 1);
  EXPECT_TRUE(com.IsControlEnabled(kq10::CComSetupDlg::IDC_DATA_LENGTH));
  EXPECT_EQ(com.Mask(0), 0x08000000u);
}

// Takes the two values just outside the range and the two on its ends. A refused station shows box
// 909 and goes back to the loaded 17.
TEST(Kq10ComSetup, StationOutside1To247) {
  for (const char* typed : {"0", "248", "1", "247"}) {
    SCOPED_TRACE(typed);
    ComSetupPage f;
    ASSERT_TRUE(f.OpenCom(Com(17, 0x01, 9, 1)));
    kq10::CComSetupDlg& com = f.Setup();
    const bool refused = std::string(typed) == "0" || std::string(typed) == "248";
    com.m_station = typed;
    com.OnStationChanged();
    // Reaching Apply without the focus check: checked there, nothing written.
    EXPECT_EQ(f.page.OnApply(), !refused);
    EXPECT_EQ(f.BoxIds(), refused ? std::vector<int>{909} : std::vector<int>{});
    EXPECT_EQ(com.m_station, refused ? "17" : typed);
    EXPECT_EQ(f.Writes().size(), refused ? 0u : 1u);
  }
}

TEST(Kq10Gateway, RefusedWhileLockedAndUnchangedApplySendsNothing) {
  ComSetupPage f;
  ASSERT_TRUE(f.OpenCom(Com(1, 0x01, 9, 2)));
  EXPECT_TRUE(f.page.OnSetActive());
  EXPECT_TRUE(f.page.OnApply());
  EXPECT_TRUE(f.h.link.sentRequests.empty());
  f.h.doc->SetLoginRequired(true);
  EXPECT_FALSE(f.page.OnSetActive());
}

TEST(Kq10SharedPages, IpFilterAndSecurityUnderKq10Ids) {
  fw::CIPFilterDlg filter(kq10::IDD_IP_FILTER);
  fw::gateway::CSecurityDlg security(kq10::IDD_SECURITY);
  EXPECT_EQ(filter.DialogId(), 604);
  EXPECT_EQ(security.DialogId(), 616);
  // The framework's messages under KQ-10's ids and texts.
  PageFixture<fw::gateway::CSecurityDlg> f;
  f.page.m_modify = true;
  ASSERT_TRUE(f.Open(Kq10(1)));
  f.page.m_modify = true;
  // The two entries agree, so box 830 is not about a mismatch.
  f.page.m_password = "abc";
  f.page.m_confirmPassword = "abc";
  EXPECT_FALSE(f.page.OnApply());
  ASSERT_EQ(f.site.boxes.size(), 1u);
  EXPECT_EQ(f.site.boxes[0].id, 830);
  EXPECT_EQ(f.site.boxes[0].text, "Password input error");
}

// The clock page's texts in KQ-10's string table, under its own ids; the
// framework's texts are not below them.
TEST(Kq10Strings, ClockTextsUnderTheModulesIds) {
  // The last row is the counterexample: an id the module's table lacks gives an empty text instead
  // of one borrowed from the framework.
  const std::pair<int, const char*> texts[] = {
      {805, "Sunday"}, {806, "Monday"}, {807, "Tuesday"}, {808, "Wednesday"},
      {809, "Thrisday"}, {810, "Friday"}, {811, "Saturday"}, {861, "AM"},
      {862, "PM"}, {863, "Time error"}, {fw::IDS_DEVICE_LOCKED, ""},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(kq10::Kq10Strings().Text(id), text) << id;
}

}  // namespace
