// The gateway's "Basic" page on a scripted KQ-30: what the serial word
// shows, which blocks and bits an Apply writes, the protocol and role rules
// with their messages, the timer checks, the station edit and the refresh.
#include <gtest/gtest.h>

#include <cstring>

#include "gateway_page_fixture.h"
#include "modules/framework/core/pages/security_page.h"
#include "modules/gateway/core/basic_page.h"

namespace {

using gw::CBasicDlg;
using gwtest::Bytes;

// Stands in for the property sheet. It counts closes and keeps the focused controls in order, so a
// test can tell which control a refused Apply went to.
struct FakeSheet : fw::SecuritySheet {
  int closes = 0;
  std::vector<int> focused;
  void CloseSheet() override { ++closes; }
  void QuerySiblings() override {}
  void FocusControl(int id) override { focused.push_back(id); }
};

// Block 11 with the serial word, baud codes COM1 9600 (8) / COM2 19200 (9),
// station 17, time-out 300 ms, delay 20 ms, keep-alive 60 s, 8 in / 6 out.
Bytes Block11(std::uint16_t word) {
  // The 0xA5 filling makes every byte that the page does not edit recognisable, so a test can see
  // whether a write passed it on as stored.
  Bytes b(132, 0xA5);
  fw::PutBE16(b.data() + 12, word);
  // The high byte is COM2's code (9) and the low byte COM1's (8), both in one word.
  fw::PutBE16(b.data() + 14, 0x0908);
  fw::PutBE16(b.data() + 16, 17);
  b[18] = 8;
  b[19] = 6;
  fw::PutBE16(b.data() + 26, 300);
  fw::PutBE16(b.data() + 28, 20);
  fw::PutBE16(b.data() + 30, 60);
  return b;
}

// The device answers block 11 with its 132 bytes, whatever was written.
void FullBlock11Replies(fwtest::FakeLink& link) {
  link.tamper = [](Bytes& reply, int) {
    // A reply is only ever made longer, up to 36 bytes in front of the 132 of the block, with
    // zeros for the new bytes. Replies for other blocks pass as they are.
    if (fw::RequestHeader::FromBytes(reply.data()).BlockId() == 11 && reply.size() < 168)
      reply.resize(168);
  };
}

// Static configuration.
Bytes Block0() {
  Bytes b = gwtest::Gateway(1).blocks[0];
  // Zero at offset 58 selects the static configuration, which the tests that edit addresses start
  // from.
  fw::PutBE16(b.data() + 58, 0);
  return b;
}

struct Basic : ::testing::Test, gwtest::GatewayPageFixture<CBasicDlg> {
  FakeSheet sheet;
  // The sheet must be attached before OnInitDialog, and the request log is cleared after it, so
  // that Writes() later holds only what the test sent.
  void OpenPage(std::uint16_t word, std::uint16_t firmware = 0x0155) {
    Open(word, firmware, {{0, Block0()}, {11, Block11(word)}});
    FullBlock11Replies(h.link);
    page.SetSheet(&sheet);
    page.OnInitDialog();
    h.link.sentRequests.clear();
  }
  // Reads a big-endian word from the first write of the block. If there was none, the test is
  // marked as failed but runs on with 0.
  std::uint16_t Written16(std::uint16_t block, std::size_t offset) const {
    for (const auto& [id, payload] : Writes())
      if (id == block) return fw::GetBE16(payload.data() + offset);
    ADD_FAILURE() << "block " << block << " not written";
    return 0;
  }
  // Block ids in the order sent, repeats included, so one comparison covers which blocks went out,
  // how often and in what order.
  std::vector<std::uint16_t> WrittenIds() const {
    std::vector<std::uint16_t> ids;
    for (const auto& w : Writes()) ids.push_back(w.first);
    return ids;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& b : site.boxes) t.push_back(b.text);
    return t;
  }
};

TEST_F(Basic, SerialWordShowsAsTheCombosSay) {
  struct Case {
    std::uint16_t word, firmware;
    int master, protocol, mode, dataLength, parity, stopBits, baud;
    bool dataLengthEnabled, modeEnabled;
  };
  // The high byte of the word gives role and protocol: 0x0200 is Modbus COM1, 0x0800 User Define
  // COM1, 0x8000 User Define COM2, and none of them Modbus COM2. The protocol also picks the port
  // whose baud code shows, and the combo index is that code less one. Data Length is locked only
  // for Modbus RTU, Mode for both User Define protocols.
  const Case cases[] = {
      // Modbus COM1 RTU: 8 data bits fixed; COM1 baud code 8 -> index 7.
      {0x0301, 0x0155, 0, 0, 1, 1, 0, 0, 7, false, true},
      // Slave, Modbus COM2 ASCII 7E2: COM2 code 9 -> index 8.
      {0x040E, 0x0155, 1, 1, 0, 0, 2, 1, 8, true, true},
      // Device server, User Define COM1: RTU forced in the display, Mode locked.
      {0x2802, 0x0155, 2, 2, 0, 0, 1, 0, 7, true, false},
      // The same word on 1.54 knows no device server.
      {0x2902, 0x0154, 0, 2, 1, 0, 1, 0, 7, true, false},
      // Slave and device server together: no choice shows.
      {0xA400, 0x0155, CBasicDlg::kNoSelection, 3, 0, 0, 0, 0, 8, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    OpenPage(c.word, c.firmware);
    EXPECT_EQ(page.m_masterConfig, c.master);
    EXPECT_EQ(page.m_protocol, c.protocol);
    EXPECT_EQ(page.m_mode, c.mode);
    EXPECT_EQ(page.m_dataLength, c.dataLength);
    EXPECT_EQ(page.m_parity, c.parity);
    EXPECT_EQ(page.m_stopBits, c.stopBits);
    EXPECT_EQ(page.m_baud, c.baud);
    EXPECT_EQ(page.IsControlEnabled(CBasicDlg::IDC_DATA_LENGTH), c.dataLengthEnabled);
    EXPECT_EQ(page.IsControlEnabled(CBasicDlg::IDC_MODE), c.modeEnabled);
    EXPECT_EQ(page.m_station, "17");
    EXPECT_EQ(page.m_keepAlive, "60");
    EXPECT_EQ(page.m_modbusTimeout, "300");
    EXPECT_EQ(page.m_delay, "20");
  }
}

// Version 1.54 offers two roles and hides the IPv6 controls; 1.55 adds the third role and shows
// them.
TEST_F(Basic, FirmwareDecidesTheRoleItemsAndTheIpv6Controls) {
  OpenPage(0x0000, 0x0154);
  EXPECT_EQ(page.MasterConfigItems(), 2);
  EXPECT_FALSE(page.IsControlShownByPage(CBasicDlg::IDC_IPV6));
  EXPECT_FALSE(page.IsControlShownByPage(CBasicDlg::IDC_ENABLE_IPV6));

  Bytes b0 = Block0();
  // The word at 62 switches IPv6 on and the 16 address bytes follow from 64. Rising byte values
  // reveal a swapped pair in the text.
  fw::PutBE16(b0.data() + 62, 1);
  for (int i = 0; i < 16; ++i) b0[64 + i] = static_cast<std::uint8_t>(0xF0 + i);
  // Opened by hand, since OpenPage would put its own block 0 in place of this one.
  Open(0, 0x0155, {{0, b0}, {11, Block11(0)}});
  page.SetSheet(&sheet);
  page.OnInitDialog();
  EXPECT_EQ(page.MasterConfigItems(), 3);
  EXPECT_TRUE(page.IsControlShownByPage(CBasicDlg::IDC_IPV6));
  EXPECT_TRUE(page.m_enableIpv6);
  EXPECT_TRUE(page.IsControlEnabled(CBasicDlg::IDC_IPV6));
  EXPECT_EQ(page.m_ipv6, "F0F1:F2F3:F4F5:F6F7:F8F9:FAFB:FCFD:FEFF");
}

// Nothing in block 0 was touched, so only block 11 may go out. Its mask has the single bit
// 0x80000000 for the whole block, so every field in it must be right, the unedited ones included.
TEST_F(Basic, OnlyATimerChangedWritesBlock11AloneWithTheOtherBytesAsStored) {
  OpenPage(0x0301);
  page.m_keepAlive = "120";
  page.OnSerialFieldChanged();
  ASSERT_TRUE(page.OnApply());
  ASSERT_EQ(WrittenIds(), std::vector<std::uint16_t>{11});
  const Bytes b = Writes().at(0).second;
  EXPECT_EQ(fw::GetBE32(b.data()), 0x80000000u);
  EXPECT_EQ(fw::GetBE16(b.data() + 30), 120);
  EXPECT_EQ(fw::GetBE16(b.data() + 12), 0x0301);
  EXPECT_EQ(b[4], 0xA5);  // a field this page does not edit
  EXPECT_EQ(b[18], 8);
  // The payload is 4 bytes shorter than the 132 the device holds; FullBlock11Replies keeps the
  // replies at full length all the same.
  EXPECT_EQ(b.size(), 128u);
}

// Passing through DHCP and back leaves nothing to write, and Apply still succeeds.
TEST_F(Basic, IpConfigurationBackAndForthSendsOnlyWhatDiffers) {
  OpenPage(0x0301);
  page.m_ipConfig = CBasicDlg::kDhcp;
  page.OnIpConfigChanged();
  EXPECT_FALSE(page.IsControlEnabled(CBasicDlg::IDC_IP));
  page.m_ipConfig = CBasicDlg::kStatic;
  page.OnIpConfigChanged();
  ASSERT_TRUE(page.OnApply());
  EXPECT_TRUE(WrittenIds().empty());

  // The same detour, now with a new netmask. Apply has to compare each address with the stored
  // one, so just the netmask bit is set, although the block carries the other addresses too.
  page.m_ipConfig = CBasicDlg::kDhcp;
  page.OnIpConfigChanged();
  page.m_ipConfig = CBasicDlg::kStatic;
  page.OnIpConfigChanged();
  page.m_netmask = 0xFFFFFF00;
  ASSERT_TRUE(page.OnApply());
  ASSERT_EQ(WrittenIds(), std::vector<std::uint16_t>{0});
  const Bytes b = Writes().at(0).second;
  EXPECT_EQ(fw::GetBE32(b.data()), CBasicDlg::kNetmaskBit);
  EXPECT_EQ(fw::GetBE32(b.data() + 40), 0xFFFFFF00u);
  // The unchanged address goes as the device holds it, without its bit.
  EXPECT_EQ(fw::GetBE32(b.data() + 36), 0x7F000001u);
}

// The name is checked before anything is sent, so one bad field holds back both blocks. The edits
// to address and keep-alive must survive the refusal, because the user corrects the name and
// applies again without retyping them.
TEST_F(Basic, AnEmptyNameRefusesTheApplyAndKeepsEveryEdit) {
  OpenPage(0x0301);
  page.m_name.clear();
  page.OnNameChanged();
  page.m_ip = 0x7F000063;
  page.OnIpChanged();
  page.m_keepAlive = "120";
  page.OnSerialFieldChanged();
  EXPECT_FALSE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{"The module name can't be empty."});
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].id, 2160);  // ours, so a language bundle translates it
  EXPECT_EQ(site.focused, std::vector<int>{CBasicDlg::IDC_NAME});
  EXPECT_EQ(page.m_ip, 0x7F000063u);
  EXPECT_EQ(page.m_keepAlive, "120");
  EXPECT_TRUE(page.IsModified());

  page.m_name = "GW-renamed";
  ASSERT_TRUE(page.OnApply());
  // Block 0 goes before block 11, and the second Apply sends what the first one held back.
  ASSERT_EQ(WrittenIds(), (std::vector<std::uint16_t>{0, 11}));
  const Bytes b = Writes().at(0).second;
  EXPECT_EQ(fw::GetBE32(b.data()), CBasicDlg::kNameBit | CBasicDlg::kIpBit);
  // The name field is 32 bytes from offset 4, filled up with zeros; the IP address follows at 36.
  Bytes name(32, 0);
  std::memcpy(name.data(), "GW-renamed", 10);
  EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 36), name);
  EXPECT_EQ(fw::GetBE32(b.data() + 36), 0x7F000063u);
}

// Checks the way from the combos back to the word. In the first case 0x8000 for the protocol and
// 0x0100 for RTU give 0x8100, and baud index 10 becomes code 11, or 0x0B, in COM2's high byte. In
// the second, index 2 becomes code 3 in the low byte, and the other port's code stays.
TEST_F(Basic, SerialWordAndBaudCodesAsWritten) {
  struct Case {
    std::uint16_t start;
    int protocol, mode, dataLength, baud;
    std::uint16_t word, codes;
  };
  const Case cases[] = {
      // User Define COM2: RTU forced, 7 data bits stay free; only COM2's code changes.
      {0x0000, 3, 0, 0, 10, 0x8100, 0x0B08},
      // Modbus COM1 RTU always 8 data bits, whatever Data Length showed.
      {0x0000, 0, 1, 0, 2, 0x0301, 0x0903},
  };
  for (const Case& c : cases) {
    OpenPage(c.start);
    page.m_protocol = c.protocol;
    page.OnSelchangeComProtocol();
    // The protocol handler may just have forced RTU, which is 1. Taking the larger value keeps
    // that, where a plain assignment of the first case's 0 would undo it.
    page.m_mode = std::max(page.m_mode, c.mode);
    page.OnSelchangeMode();
    page.m_dataLength = c.dataLength;
    page.m_baud = c.baud;
    ASSERT_TRUE(page.OnApply());
    EXPECT_EQ(Written16(11, 12), c.word);
    EXPECT_EQ(Written16(11, 14), c.codes);
  }
}

// Mode is set to RTU and locked, yet Data Length stays open, unlike under Modbus RTU.
TEST_F(Basic, UserDefineForcesRtuAndLocksMode) {
  OpenPage(0x0000);
  page.m_protocol = fw::kProtocolUserDefineCom2;
  page.OnSelchangeComProtocol();
  EXPECT_EQ(page.m_mode, CBasicDlg::kRtu);
  EXPECT_FALSE(page.IsControlEnabled(CBasicDlg::IDC_MODE));
  EXPECT_TRUE(page.IsControlEnabled(CBasicDlg::IDC_DATA_LENGTH));
  EXPECT_TRUE(site.boxes.empty());  // COM2: no RS-232 warning
}

// Both COM1 protocols warn as soon as they are chosen. Over a serial link the sheet closes as
// well, but only once block 11 has been written.
TEST_F(Basic, Com1ProtocolWarnsAndOverSerialClosesTheSheetAfterTheWrite) {
  for (int protocol : {0, 2}) {
    OpenPage(0x0000);
    h.link.commType = fw::kLinkSerial;
    site.boxes.clear();
    page.m_protocol = protocol;
    page.OnSelchangeComProtocol();
    EXPECT_EQ(Texts(), std::vector<std::string>{CBasicDlg::kRs232Text});
    // The sheet outlives each round, so closes are counted from here and not from zero.
    const int before = sheet.closes;
    ASSERT_TRUE(page.OnApply());
    EXPECT_EQ(WrittenIds(), std::vector<std::uint16_t>{11});
    EXPECT_EQ(sheet.closes, before + 1);
  }
  h.link.commType = fw::kLinkEthernet;  // the sheet stays
  OpenPage(0x0000);
  page.m_protocol = 0;
  page.OnSelchangeComProtocol();
  page.OnApply();
  // One close from each of the two serial rounds and none from the Ethernet one.
  EXPECT_EQ(sheet.closes, 2);
}

// Choosing the device server role moves the protocol to User Define COM1 by itself. A Modbus
// protocol picked afterwards is put back with a message, so Apply writes 0x2000 for the role,
// 0x0800 for the protocol and 0x0100 for RTU, together 0x2900.
TEST_F(Basic, DeviceServerRefusesModbus) {
  OpenPage(0x0000);
  page.m_masterConfig = CBasicDlg::kDeviceServerChoice;
  page.OnSelchangeMasterConfig();
  EXPECT_EQ(page.m_protocol, fw::kProtocolUserDefineCom1);
  site.boxes.clear();
  page.m_protocol = fw::kProtocolModbusCom2;
  page.OnSelchangeComProtocol();
  EXPECT_EQ(page.m_protocol, fw::kProtocolUserDefineCom1);
  EXPECT_EQ(Texts(), std::vector<std::string>{CBasicDlg::kDualModeModbusText});
  ASSERT_TRUE(page.OnApply());
  EXPECT_EQ(Written16(11, 12), 0x2900);
}

// The word 0xA400 has both role bits, 0x2000 and 0x0400, and the combo shows no selection. An
// Apply for another field must take the role from the stored word, since the empty combo has none
// to give.
TEST_F(Basic, ARoleTheComboCannotShowIsKept) {
  OpenPage(0xA400);
  page.m_keepAlive = "61";
  page.OnSerialFieldChanged();
  ASSERT_TRUE(page.OnApply());
  EXPECT_EQ(Written16(11, 12) & 0x2400, 0x2400);
}

// The fields are checked in the order keep-alive, time-out, delay, and the first bad one ends the
// check: with all three wrong, there is one message and the focus goes to keep-alive. Text that is
// not a number and empty text count as out of range.
TEST_F(Basic, ATimerOutOfRangeStopsApplyAndRestoresThatEdit) {
  struct Case {
    std::string keepAlive, timeout, delay;
    int focused;
  };
  const Case cases[] = {
      {"4", "70000", "x", CBasicDlg::IDC_KEEP_ALIVE},
      {"60000", "60001", "0", CBasicDlg::IDC_MODBUS_TIMEOUT},
      {"5", "5", "60001", CBasicDlg::IDC_DELAY},
      {"5", "5", "", CBasicDlg::IDC_DELAY},
  };
  for (const Case& c : cases) {
    OpenPage(0x0301);
    page.m_keepAlive = c.keepAlive;
    page.m_modbusTimeout = c.timeout;
    page.m_delay = c.delay;
    page.OnSerialFieldChanged();
    EXPECT_FALSE(page.OnApply());
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Out of range"});
    ASSERT_FALSE(sheet.focused.empty());
    EXPECT_EQ(sheet.focused.back(), c.focused);
    // Only the refused field returns to its stored value, so the other edits are not lost.
    if (c.focused == CBasicDlg::IDC_KEEP_ALIVE) {
      EXPECT_EQ(page.m_keepAlive, "60");
      EXPECT_EQ(page.m_modbusTimeout, c.timeout);  // the others keep what was typed
    }
    if (c.focused == CBasicDlg::IDC_DELAY) { EXPECT_EQ(page.m_delay, "20"); }
    site.boxes.clear();
  }
  // The limits themselves are accepted: 60000 at the top, 5 below for the time-out and 0 below for
  // the delay.
  OpenPage(0x0301);
  page.m_keepAlive = "60000";
  page.m_modbusTimeout = "5";
  page.m_delay = "0";
  page.OnSerialFieldChanged();
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(Written16(11, 28), 0);
}

// The fixture lends its document and site to a second page built with the other ranges. Keep-alive
// 65535 fills the 16-bit field and lies above the 60000 allowed elsewhere, but must pass here
// without a message.
TEST(BasicRanges, TheOtherVariantAllowsTheWholeWord) {
  gwtest::GatewayPageFixture<CBasicDlg> f;
  CBasicDlg wide(gw::kKq31TimerRanges);
  f.Open(0x0301, 0x0155, {{11, Block11(0x0301)}});
  FullBlock11Replies(f.h.link);
  wide.SetDocument(f.h.doc.get());
  wide.SetSite(&f.site);
  wide.OnInitDialog();
  wide.m_keepAlive = "65535";
  wide.OnSerialFieldChanged();
  EXPECT_TRUE(wide.OnApply());
  EXPECT_TRUE(f.site.boxes.empty());
}

// KQ-31's Basic page: the same code with the variant's rules.
struct Kq31BasicRules : ::testing::Test {
  // The page gets both the ranges and the rules of the variant through its constructor; the tests
  // below differ from those above through these two arguments.
  gwtest::GatewayPageFixture<CBasicDlg> f{gw::kKq31TimerRanges, gw::kKq31BasicRules};
  FakeSheet sheet;
  void OpenPage(std::uint16_t word) {
    f.Open(word, 0x0155, {{0, Block0()}, {11, Block11(word)}});
    FullBlock11Replies(f.h.link);
    f.page.SetSheet(&sheet);
    f.page.OnInitDialog();
    f.h.link.sentRequests.clear();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& b : f.site.boxes) t.push_back(b.text);
    return t;
  }
};

// Under these rules the protocol change leaves ASCII in place but still locks Mode, so the user
// cannot change it afterwards.
TEST_F(Kq31BasicRules, AUserDefineProtocolKeepsTheModeChosen) {
  OpenPage(0x0200);  // Modbus COM1, ASCII
  ASSERT_EQ(f.page.m_mode, CBasicDlg::kAscii);
  f.page.m_protocol = fw::kProtocolUserDefineCom2;
  f.page.OnSelchangeComProtocol();
  EXPECT_EQ(f.page.m_mode, CBasicDlg::kAscii);
  EXPECT_FALSE(f.page.IsControlEnabled(CBasicDlg::IDC_MODE));
}

// Here User Define COM2 is refused too, with a text of its own, while both Modbus protocols share
// one.
TEST_F(Kq31BasicRules, UnderADeviceServerOnlyUserDefineCom1Stands) {
  OpenPage(0x0000);
  f.page.m_masterConfig = CBasicDlg::kDeviceServerChoice;
  f.page.OnSelchangeMasterConfig();
  ASSERT_EQ(f.page.m_protocol, fw::kProtocolUserDefineCom1);
  struct Case { int chosen; std::string text; };
  const Case cases[] = {
      {fw::kProtocolUserDefineCom2,
       "Master Configuration : [Dual Mode] does not support User Define COM2 (RS-485)"},
      {fw::kProtocolModbusCom1, "Master Configuration : [Dual Mode] does not support MODBUS protocol"},
      {fw::kProtocolModbusCom2, "Master Configuration : [Dual Mode] does not support MODBUS protocol"},
  };
  // Each refusal puts the protocol back to User Define COM1, so every case starts from the same
  // state without opening the page again.
  for (const Case& c : cases) {
    f.site.boxes.clear();
    f.page.m_protocol = c.chosen;
    f.page.OnSelchangeComProtocol();
    EXPECT_EQ(f.page.m_protocol, fw::kProtocolUserDefineCom1);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
  }
}

// A bad delay brings the message and the stored 20 but no focus change, while a bad keep-alive
// still gets the focus. The second Apply runs without another change call, so the page must still
// count as changed after the first refusal.
TEST_F(Kq31BasicRules, ARefusedDelayTimeOnlyGetsItsStoredValueBack) {
  OpenPage(0x0301);
  f.page.m_delay = "65536";
  f.page.OnSerialFieldChanged();
  EXPECT_FALSE(f.page.OnApply());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Out of range"});
  EXPECT_EQ(f.page.m_delay, "20");
  EXPECT_TRUE(sheet.focused.empty());
  f.site.boxes.clear();
  f.page.m_keepAlive = "4";
  EXPECT_FALSE(f.page.OnApply());
  EXPECT_EQ(sheet.focused, std::vector<int>{CBasicDlg::IDC_KEEP_ALIVE});
}

// The station is checked when its edit is left and not at Apply. Values just outside 1 to 247,
// empty text and text with a letter all give way to the stored 17, with one message each; 247
// itself stands.
TEST_F(Basic, StationOutsideItsRangeIsReplacedWhenTheEditIsLeft) {
  OpenPage(0x0301);
  for (const char* text : {"0", "248", "", "12a"}) {
    page.m_station = text;
    page.OnKillfocusStation();
    EXPECT_EQ(page.m_station, "17");
  }
  EXPECT_EQ(Texts(), std::vector<std::string>(4, "Station range in [1-247]"));
  page.m_station = "247";
  page.OnKillfocusStation();
  EXPECT_EQ(page.m_station, "247");
}

// The eight groups become bytes 64 to 79, high byte first: fe80 gives 0xFE and 0x80, and the last
// byte is 0xCD. The enable word at 62 goes out under the same mask bit.
TEST_F(Basic, Ipv6TextGoesBackAsSixteenBytes) {
  OpenPage(0x0301);
  page.m_enableIpv6 = true;
  page.OnEnableIpv6Clicked();
  page.m_ipv6 = "fe80:0000:0000:0000:0218:2330:0001:abcd";
  page.OnIpv6Changed();
  ASSERT_TRUE(page.OnApply());
  const Bytes b = Writes().at(0).second;
  EXPECT_EQ(fw::GetBE32(b.data()), CBasicDlg::kIpv6Bit);
  EXPECT_EQ(fw::GetBE16(b.data() + 62), 1);
  EXPECT_EQ(b[64], 0xFE);
  EXPECT_EQ(b[65], 0x80);
  EXPECT_EQ(b[79], 0xCD);

  // A partly typed address leaves the device's address as it is.
  const Bytes stored(h.nodes()[0].Block(0).begin() + 64, h.nodes()[0].Block(0).begin() + 80);
  // Cleared so that the first entry of Writes() belongs to the second Apply.
  h.link.sentRequests.clear();
  page.m_ipv6 = "fe80:1";
  page.OnIpv6Changed();
  ASSERT_TRUE(page.OnApply());
  const Bytes c = Writes().at(0).second;
  EXPECT_EQ(Bytes(c.begin() + 64, c.begin() + 80), stored);
}

// A refresh is a single read with a 200 ms wait, and the page then shows what the device holds
// now. The button itself is hidden while the page is open normally.
TEST_F(Basic, RefreshSendsOneReadAndWaits200ms) {
  OpenPage(0x0301);
  EXPECT_FALSE(page.IsControlShownByPage(CBasicDlg::IDC_REFRESH));
  h.pacer.sleeps.clear();
  // Offset 36 is the highest byte of the IP address, so the new value shows up in the top 8 bits
  // of m_ip.
  h.link.devices[0].blocks[0][36] = 0;  // the device got another address meanwhile
  page.OnRefresh();
  ASSERT_EQ(h.link.sentRequests.size(), 1u);
  EXPECT_EQ(fw::RequestHeader::FromBytes(h.link.sentRequests[0].data()).CommandOrStatus(),
            fw::kCmdRead);
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>{200});
  EXPECT_EQ(page.m_ip >> 24, 0u);

  h.link.sentRequests.clear();
  h.link.devices.clear();  // silence: still one request, no tries
  page.OnRefresh();
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
}

// After OnQuerySiblings all the fields count as changed without an edit: five mask bits for block
// 0, and for block 11 the one bit that covers the block.
TEST_F(Basic, RefreshAfterImportMarksEveryField) {
  OpenPage(0x0301);
  page.OnQuerySiblings();
  EXPECT_EQ(page.Mask(CBasicDlg::kBlock0), 0xF2000000u);
  EXPECT_EQ(page.Mask(CBasicDlg::kBlock11), 0x80000000u);
}

}  // namespace
