// The "User Define" page: block 13 of both ports loaded and written back
// with the untouched bytes kept, the checks in their order, the frame check
// boxes excluding each other, and the enabling by serial word and firmware.
#include <gtest/gtest.h>

#include <functional>

#include "gateway_page_fixture.h"
#include "modules/gateway/core/gateway_strings.h"
#include "modules/gateway/core/user_define_page.h"

namespace {

using gw::CUserDefDlg;
using gwtest::Bytes;

constexpr std::uint16_t kUdCom1Slave = 0x0C00, kUdCom1Master = 0x0800, kUdCom2Slave = 0x8400,
                        kUdCom2Master = 0x8000;

// Block 13: COM1 to 10.0.0.1:5000, listening on 4001, length 8, start
// 02 ..., stop 03 ...; COM2 to 10.0.0.2:5000 on 4002, length 16; every byte
// the page does not edit patterned.
Bytes Block13() {
  Bytes b(CUserDefDlg::kBlockSize);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0x40 + i);
  for (int p = 0; p < 2; ++p) {
    std::uint8_t* q = b.data() + CUserDefDlg::kPortOffset[p];
    fw::PutBE32(q + 0, 0x0A000001 + p);
    fw::PutBE16(q + 4, 5000);
    fw::PutBE16(q + 6, 4001 + p);
    fw::PutBE16(q + 8, p ? 16 : 8);
    q[12] = 2;
    q[13] = 0x02; q[14] = 0xAB; q[15] = 0x0D;
    q[20] = 1;
    q[21] = 0x03; q[22] = 0x00; q[23] = 0xFF;
    q[36] = CUserDefDlg::kFlagStart | CUserDefDlg::kFlagStop;
  }
  return b;
}

struct UserDefine : ::testing::Test, gwtest::GatewayPageFixture<CUserDefDlg> {
  void OpenPage(std::uint16_t word = kUdCom1Slave, std::uint16_t firmware = 0x0155,
                Bytes block = Block13()) {
    Open(word, firmware, {{13, block}});
    page.OnInitDialog();
    h.link.sentRequests.clear();
  }
  CUserDefDlg::PortValues& P(int p) { return page.m_port[p]; }
  bool Enabled(int id) { return page.IsControlEnabled(id); }
};

TEST_F(UserDefine, LoadsBothPorts) {
  OpenPage();
  EXPECT_EQ(P(0).destIp, 0x0A000001u);
  EXPECT_EQ(P(0).destPort, "5000");
  EXPECT_EQ(P(1).listenPort, "4002");
  EXPECT_EQ(P(1).fixLength, "16");
  EXPECT_EQ(P(0).startCount, 1);
  EXPECT_EQ(P(0).startChars, (std::array<std::string, 3>{"02", "AB", "0D"}));
  EXPECT_EQ(P(0).stopChars, (std::array<std::string, 3>{"03", "00", "FF"}));
  EXPECT_TRUE(P(0).start && P(0).stop && !P(0).fix);
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(page.Mask(0), 0u);
}

TEST_F(UserDefine, UnchangedApplyWritesNothingAndRefreshWritesTheBlockAsRead) {
  OpenPage();
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  page.OnQuerySiblings();
  EXPECT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  Bytes expected = Block13();
  fw::PutBE32(expected.data(), 0x80000000);
  EXPECT_EQ(writes[0].first, 13);
  EXPECT_EQ(writes[0].second, expected);  // bytes 10-11, 16-19, 24-35, 37-39 as read
}

using Ports = std::array<CUserDefDlg::PortValues, 2>;

// Opens a page under a serial word (the ports' frames cut by a fixed length
// when asked), changes its values, applies; the boxes, focus and writes.
template <class PageT>
void CheckApply(const char* what, std::function<void(Ports&)> change, int refusedWith, int focus,
                const std::string& text = "", std::uint16_t word = kUdCom1Slave,
                bool fixedLength = false) {
  SCOPED_TRACE(what);
  gwtest::GatewayPageFixture<PageT> f;
  Bytes block = Block13();
  if (fixedLength) {
    for (std::size_t at : CUserDefDlg::kPortOffset) block[at + 36] = CUserDefDlg::kFlagFix;
  }
  f.Open(word, 0x0155, {{13, block}});
  f.page.OnInitDialog();
  f.h.link.sentRequests.clear();
  const Ports loaded = f.page.m_port;
  change(f.page.m_port);
  f.page.OnValueChanged();
  EXPECT_EQ(f.page.OnApply(), refusedWith == 0);
  if (refusedWith) {
    ASSERT_EQ(f.BoxIds(), std::vector<int>{refusedWith});
    if (!text.empty()) { EXPECT_EQ(f.site.boxes[0].text, text); }
    EXPECT_EQ(f.page.FocusControl(), focus);
    EXPECT_TRUE(f.Writes().empty());
    // The failing value (with the address for a clash) is back from the record.
    const auto& c = CUserDefDlg::kControls;
    for (int p = 0; p < 2; ++p) {
      if (focus == c[p].listenPort) {
        EXPECT_EQ(f.page.m_port[p].listenPort, loaded[p].listenPort);
      }
      if (focus == c[p].destPort) {
        EXPECT_EQ(f.page.m_port[p].destPort, loaded[p].destPort);
        EXPECT_EQ(f.page.m_port[p].destIp, loaded[p].destIp);
      }
      if (focus == c[p].fixLength) { EXPECT_EQ(f.page.m_port[p].fixLength, loaded[p].fixLength); }
    }
  } else {
    EXPECT_TRUE(f.site.boxes.empty());
    EXPECT_EQ(f.Writes().size(), 1u);
  }
}

// Each check on a port whose field the serial word lets the user edit (a
// greyed field is not checked: see GreyedFieldsNeverStopApply).
TEST(UserDefineChecks, InTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(Ports&)> change;
    int refusedWith, focus;
    std::uint16_t word;
    bool fixedLength = false;
  } cases[] = {
      {"listen 899", [](Ports& p) { p[0].listenPort = "899"; }, gw::IDS_LISTEN_PORT_RANGE, 1602, kUdCom1Master},
      {"listen 900", [](Ports& p) { p[0].listenPort = "900"; }, 0, 0, kUdCom1Master},
      {"listen 65535", [](Ports& p) { p[1].listenPort = "65535"; }, 0, 0, kUdCom2Master},
      {"listen 65536", [](Ports& p) { p[1].listenPort = "65536"; }, gw::IDS_LISTEN_PORT_RANGE, 1617, kUdCom2Master},
      {"listen empty", [](Ports& p) { p[0].listenPort = ""; }, gw::IDS_LISTEN_PORT_RANGE, 1602, kUdCom1Master},
      {"same listen", [](Ports& p) { p[1].listenPort = "4001"; }, gw::IDS_LISTEN_SAME_AS_COM2, 1602, kUdCom1Master},
      {"same listen, from COM2", [](Ports& p) { p[1].listenPort = "4001"; }, gw::IDS_LISTEN_SAME_AS_COM1, 1617, kUdCom2Master},
      {"dest 899", [](Ports& p) { p[1].destPort = "899"; }, gw::IDS_DEST_PORT_RANGE, 1616, kUdCom2Slave},
      {"same destination", [](Ports& p) { p[1].destIp = 0x0A000001; }, gw::IDS_DEST_SAME_AS_COM2, 1601, kUdCom1Slave},
      {"same address, other port",
       [](Ports& p) { p[1].destIp = 0x0A000001; p[1].destPort = "5001"; }, 0, 0, kUdCom1Slave},
      {"length 0", [](Ports& p) { p[0].fixLength = "0"; }, gw::IDS_FIX_LENGTH_RANGE, 1604, kUdCom1Slave, true},
      {"length 256", [](Ports& p) { p[1].fixLength = "256"; }, gw::IDS_FIX_LENGTH_RANGE, 1619, kUdCom2Slave, true},
      {"length 255", [](Ports& p) { p[1].fixLength = "255"; }, 0, 0, kUdCom2Slave, true},
  };
  for (const Case& c : cases)
    CheckApply<CUserDefDlg>(c.what, c.change, c.refusedWith, c.focus, "", c.word, c.fixedLength);
  EXPECT_EQ(gw::GatewayString(gw::IDS_LISTEN_SAME_AS_COM2), "Listen port can't same as COM2 (RS-485)");
  EXPECT_EQ(gw::GatewayString(gw::IDS_LISTEN_PORT_RANGE), "Listen Port range in [900-65535]");
}

struct Kq31Page : CUserDefDlg {
  Kq31Page()
      : CUserDefDlg({1024, 65535, 1, 256, "Listen Port range in [1024-65535]",
                     "Destination Port range in [1024-65535]", "Fix length range in [1-256]"}) {}
};

TEST(UserDefineChecks, RangesOfAnotherModule) {
  CheckApply<Kq31Page>("length 256", [](Ports& p) { p[1].fixLength = "256"; }, 0, 0, "",
                       kUdCom2Slave, true);
  CheckApply<Kq31Page>("listen 1000", [](Ports& p) { p[0].listenPort = "1000"; },
                       gw::IDS_LISTEN_PORT_RANGE, 1602, "Listen Port range in [1024-65535]",
                       kUdCom1Master);
}

TEST_F(UserDefine, EnablingBySerialWordAndFirmware) {
  struct Case {
    std::uint16_t word, firmware;
    std::vector<int> on, off;
  } cases[] = {
      // COM1 as slave: destination and boxes; start and stop items on.
      {kUdCom1Slave, 0x0155, {1600, 1601, 1603, 1605, 1606, 1607, 1610, 1611}, {1602, 1604, 1615, 1616, 1617, 1618, 1620, 1622}},
      {kUdCom1Master, 0x0155, {1602, 1603, 1605}, {1600, 1601, 1604, 1617}},
      // Device server: the listen port alone.
      {0x2800, 0x0155, {1602}, {1600, 1603, 1605, 1606, 1607, 1604}},
      {kUdCom2Slave, 0x0155, {1615, 1616, 1618, 1620}, {1617, 1600, 1601, 1602, 1603}},
      // Both bits: COM1 is the port.
      {0x8C00, 0x0155, {1600, 1603}, {1615, 1618}},
      {0x0400, 0x0155, {}, {1600, 1601, 1602, 1603, 1615, 1618, 1627}},
      // Older firmware: bit 10 alone picks the addresses; bit 13 does not count.
      {0x2800, 0x0154, {1602, 1603, 1605}, {1600, 1601}},
      {0x2C00, 0x0154, {1600, 1601, 1603}, {1602}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.word << " fw " << c.firmware);
    gwtest::GatewayPageFixture<CUserDefDlg> f;
    f.Open(c.word, c.firmware, {{13, Block13()}});
    f.page.OnInitDialog();
    for (int id : c.on) EXPECT_TRUE(f.page.IsControlEnabled(id)) << id;
    for (int id : c.off) EXPECT_FALSE(f.page.IsControlEnabled(id)) << id;
    EXPECT_FALSE(f.page.IsModified());
  }
}

TEST_F(UserDefine, FixedLengthAndFramingCharactersExcludeEachOther) {
  Bytes b = Block13();
  b[4 + 36] = CUserDefDlg::kFlagFix | CUserDefDlg::kFlagStart;
  OpenPage(kUdCom1Slave, 0x0155, b);
  // Loaded with only "Fix Length" on, and not marked modified.
  EXPECT_TRUE(P(0).fix);
  EXPECT_FALSE(P(0).start);
  EXPECT_FALSE(page.IsModified());
  EXPECT_TRUE(Enabled(1604));
  P(0).start = true;
  page.OnStartItem(0);
  EXPECT_FALSE(P(0).fix);
  EXPECT_FALSE(Enabled(1604));
  EXPECT_TRUE(Enabled(1607));
  P(0).stop = true;
  page.OnStopItem(0);
  EXPECT_TRUE(P(0).start && P(0).stop);
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.Mask(0), CUserDefDlg::kChanged);
}

// A device that holds zeros in the fields the serial word greys out (a port
// on Modbus, the listen port of a serial slave, the length of a port cut by
// start and stop characters): the user cannot change them, so they do not
// stop Apply and go back as the device holds them; only what changed is new.
TEST(UserDefineChecks, GreyedFieldsNeverStopApply) {
  struct Case {
    const char* what;
    std::uint16_t word;
  } cases[] = {
      {"COM1 serial slave", kUdCom1Slave},
      {"COM1 serial master", kUdCom1Master},
      {"COM2 serial slave", kUdCom2Slave},
      {"no port on User Define", 0x0400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes zeros = Block13();
    for (std::size_t at : CUserDefDlg::kPortOffset) {
      for (std::size_t field : {CUserDefDlg::kDestIp, CUserDefDlg::kDestPort,
                                CUserDefDlg::kListenPort, CUserDefDlg::kFixLength}) {
        fw::PutBE16(zeros.data() + at + field, 0);
        if (field == CUserDefDlg::kDestIp) fw::PutBE16(zeros.data() + at + field + 2, 0);
      }
    }
    // The one field the user edits gets a good value; the rest stay zero.
    gwtest::GatewayPageFixture<CUserDefDlg> f;
    f.Open(c.word, 0x0155, {{13, zeros}});
    f.page.OnInitDialog();
    f.h.link.sentRequests.clear();
    Bytes expected = zeros;
    fw::PutBE32(expected.data(), CUserDefDlg::kChanged);
    const auto& ctl = CUserDefDlg::kControls;
    for (int p = 0; p < 2; ++p) {
      std::uint8_t* q = expected.data() + CUserDefDlg::kPortOffset[p];
      if (f.page.IsControlEnabled(ctl[p].listenPort)) {
        f.page.m_port[p].listenPort = "4001";
        fw::PutBE16(q + CUserDefDlg::kListenPort, 4001);
      }
      if (f.page.IsControlEnabled(ctl[p].destPort)) {
        f.page.m_port[p].destIp = 0x7F000001;
        f.page.m_port[p].destPort = "5000";
        fw::PutBE32(q + CUserDefDlg::kDestIp, 0x7F000001);
        fw::PutBE16(q + CUserDefDlg::kDestPort, 5000);
      }
    }
    f.page.OnValueChanged();
    EXPECT_TRUE(f.page.OnApply());
    EXPECT_TRUE(f.site.boxes.empty());
    const auto writes = f.Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, 13);
    EXPECT_EQ(writes[0].second, expected);
  }
}

TEST_F(UserDefine, LinkThatDoesNotOpenIsTold) {
  OpenPage();
  page.OnValueChanged();
  h.link.openResult = -1;
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(BoxIds(), std::vector<int>{gw::IDS_GW_COMM_ERROR});
}

TEST_F(UserDefine, StoredValuesAndHexCharacters) {
  OpenPage();
  P(0).startChars = {"g", "", "0x1f"};
  P(0).startCount = 2;
  P(0).fix = true;
  page.OnFixLength(0);
  EXPECT_FALSE(P(0).start);
  EXPECT_FALSE(P(0).stop);
  EXPECT_FALSE(Enabled(1606));
  EXPECT_TRUE(Enabled(1604));
  ASSERT_TRUE(page.OnApply());
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  const std::uint8_t* q = writes[0].second.data() + 4;
  EXPECT_EQ(q[36], CUserDefDlg::kFlagFix);
  EXPECT_EQ(q[12], 3);
  EXPECT_EQ(q[13], 0);  // "g" is no hex digit
  EXPECT_EQ(q[14], 0);  // empty
  EXPECT_EQ(q[15], 0x1F);
  EXPECT_EQ(CUserDefDlg::HexCharValue("ab"), 0xAB);
  EXPECT_EQ(CUserDefDlg::HexCharValue("7z"), 0x07);
}
}  // namespace
