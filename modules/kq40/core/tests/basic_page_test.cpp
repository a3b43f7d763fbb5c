// The "Basic" page on scripted KQ-40 devices of several firmware levels:
// what it loads and shows, which blocks and bits a change writes, the IP
// configuration rule, the empty-name rule, the time-zone offsets and the
// compact device's fixed values.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "modules/kq40/core/basic_page.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/page_data_exchange.h"
#include "support/fake_page_site.h"
#include "support/harness.h"

namespace {

using kq40::CBasicDlg;
using fwtest::Bytes;

// "plc-7", 10.1.2.3/255.255.0.0 via 10.1.0.254, Chinese (1), static,
// MELSEC, network 12 station 5; time server 10.9.9.9 on, zone 48; UDP on 6000.
fwtest::FakeDevice Device(std::uint16_t firmware, std::uint16_t subtype = 0) {
  auto d = fwtest::Kq40Device(7, 0x0A010203, firmware);
  d.subtype = subtype;
  // The first four bytes of each block stay zero here; in a write request that place carries the
  // mask of changed fields.
  Bytes b0(64, 0);
  std::memcpy(b0.data() + 4, "plc-7", 5);
  fw::PutBE32(b0.data() + 36, 0x0A010203);
  fw::PutBE32(b0.data() + 40, 0xFFFF0000);
  fw::PutBE32(b0.data() + 44, 0x0A0100FE);
  fw::PutBE16(b0.data() + 56, 1);
  fw::PutBE16(b0.data() + 58, 0);
  fw::PutBE16(b0.data() + 60, 0);
  // The network is the high byte and the station the low one: 12 and 5 make 0x0C05.
  fw::PutBE16(b0.data() + 62, 12 * 256 + 5);
  Bytes b4(20, 0);
  b4[4] = 1;
  fw::PutBE16(b4.data() + 6, 48);
  fw::PutBE32(b4.data() + 8, 0x0A090909);
  Bytes b45(368, 0);
  fw::PutBE16(b45.data() + 4, 1);  // the MELSEC page's fields from here on
  fw::PutBE16(b45.data() + 6, 6000);
  // These values are not zero, so the listen-port test, which compares everything from byte 10 on,
  // would notice a page that cleared them.
  fw::PutBE16(b45.data() + 10, 2);
  fw::PutBE32(b45.data() + 12, 0x80000000);
  fw::PutBE32(b45.data() + 16, 0xC0A8010A);
  d.blocks = {{0, b0}, {4, b4}, {45, b45}};
  return d;
}

struct BasicPage : ::testing::Test {
  fwtest::Harness h;
  fwtest::FakePageSite site;
  CBasicDlg page;

  // The device must be scripted before the search, and the node opened before OnInitDialog, which
  // loads the page from it. A failed ASSERT here leaves Open only, and the calling test runs on.
  void Open(std::uint16_t firmware, std::uint16_t subtype = 0) {
    h.link.devices = {Device(firmware, subtype)};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.OnInitDialog();
    // Drops the requests sent while searching and loading, so a test sees only what its own
    // actions send.
    h.link.sentRequests.clear();
  }
  // Payloads of the write requests, by block, in the order sent.
  std::vector<std::pair<std::uint16_t, Bytes>> Writes() const {
    std::vector<std::pair<std::uint16_t, Bytes>> writes;
    for (const Bytes& r : h.link.sentRequests) {
      auto header = fw::RequestHeader::FromBytes(r.data());
      // The link records other requests as well; only writes count here, with the header cut off
      // so that offsets in a payload equal offsets in the block.
      if (header.CommandOrStatus() == fw::kCmdWrite)
        writes.emplace_back(header.BlockId(), Bytes(r.begin() + fw::RequestHeader::kSize, r.end()));
    }
    return writes;
  }
  // Keeps one mask per block, so a second write to the same block would replace the first. Tests
  // that care about the number of writes use Writes() instead.
  std::map<std::uint16_t, std::uint32_t> WrittenMasks() const {
    std::map<std::uint16_t, std::uint32_t> masks;
    for (const auto& [id, payload] : Writes()) masks[id] = fw::GetBE32(payload.data());
    return masks;
  }
};

TEST_F(BasicPage, LoadsEveryFieldOfFirmware209AndShowsTheProtocolChoice) {
  Open(0x0209);
  EXPECT_EQ(page.m_name, "plc-7");
  EXPECT_EQ(page.m_language, 1);
  EXPECT_EQ(page.m_ipConfig, CBasicDlg::kStatic);
  EXPECT_EQ(page.m_ip, 0x0A010203u);
  EXPECT_EQ(page.m_netmask, 0xFFFF0000u);
  EXPECT_EQ(page.m_gateway, 0x0A0100FEu);
  EXPECT_EQ(page.m_protocol, CBasicDlg::kMelsec);
  EXPECT_EQ(page.m_network, 12);
  EXPECT_EQ(page.m_station, 5);
  EXPECT_EQ(page.m_listenPort, 6000);
  // Device() leaves bytes 8 and 9 of block 45 at zero, and that is the mode.
  EXPECT_EQ(page.m_mode, 0);
  EXPECT_TRUE(page.m_timeServer);
  EXPECT_FALSE(page.m_daylight);
  EXPECT_EQ(page.m_timeZone, 48);
  EXPECT_EQ(page.m_timeServerIp, 0x0A090909u);
  // Loading alone must not mark a field, or an untouched page would write to the device.
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(page.m_protocolGroupCaption, "Protocol Select");
  EXPECT_FALSE(page.IsControlShown(CBasicDlg::IDC_ENABLE_MODBUS));
  for (int id : {CBasicDlg::IDC_PROTOCOL, CBasicDlg::IDC_NETWORK, CBasicDlg::IDC_STATION,
                 CBasicDlg::IDC_MODE, CBasicDlg::IDC_LISTEN_PORT})
    EXPECT_TRUE(page.IsControlShown(id)) << id;
  EXPECT_FALSE(page.IsControlEnabled(CBasicDlg::IDC_MODE));  // shows the device's mode only
  EXPECT_TRUE(page.IsControlEnabled(CBasicDlg::IDC_TIME_ZONE));
}

TEST_F(BasicPage, Firmware208HasOnlyTheModbusSwitch) {
  Open(0x0208);
  EXPECT_EQ(page.m_protocolGroupCaption, "MODBUS TCP");
  EXPECT_TRUE(page.IsControlShown(CBasicDlg::IDC_ENABLE_MODBUS));
  EXPECT_TRUE(page.IsControlEnabled(CBasicDlg::IDC_ENABLE_MODBUS));
  for (int id : {CBasicDlg::IDC_PROTOCOL, CBasicDlg::IDC_NETWORK, CBasicDlg::IDC_STATION,
                 CBasicDlg::IDC_MODE, CBasicDlg::IDC_LISTEN_PORT})
    EXPECT_FALSE(page.IsControlShown(id)) << id;
  // This firmware's switch and the later protocol choice share the word at 60: 0 in the scripted
  // device reads as off, and switching on writes 1.
  EXPECT_FALSE(page.m_enableModbus);
  // Tests play a user's edit in two steps: set the exchanged member, then call the handler that
  // marks the field. Without the second step nothing would be marked for the write.
  page.m_enableModbus = true;
  page.OnEnableModbusClicked();
  page.OnApply();
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 0);
  EXPECT_EQ(fw::GetBE32(writes[0].second.data()), CBasicDlg::kProtocolBit);
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 60), 1);
  // Network and station are not this firmware's: they go as the device has them.
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 62), 12 * 256 + 5);
}

TEST_F(BasicPage, SwitchingToDhcpSendsTheAddressesAndSwitchingBackSendsNothing) {
  Open(0x0209);
  page.m_ipConfig = CBasicDlg::kDhcp;
  page.OnIpConfigChanged();
  for (int id : {CBasicDlg::IDC_IP, CBasicDlg::IDC_NETMASK, CBasicDlg::IDC_GATEWAY})
    EXPECT_FALSE(page.IsControlEnabled(id));
  page.OnApply();
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& b0 = writes[0].second;
  // Four bits, 30, 29, 28 and 25: the configuration and the three addresses. The user changed only
  // the configuration, so the page adds the address bits itself.
  EXPECT_EQ(fw::GetBE32(b0.data()), 0x72000000u);
  EXPECT_EQ(fw::GetBE16(b0.data() + 58), 1);
  // The addresses go out as loaded, although their controls are disabled under DHCP.
  EXPECT_EQ(fw::GetBE32(b0.data() + 36), 0x0A010203u);

  // Back to the device's configuration: no write, unless an address changed.
  h.link.sentRequests.clear();
  // Read from the record after the Apply, so the rest of the test starts from whatever
  // configuration the record now holds.
  const std::uint16_t stored = fw::GetBE16(h.nodes().Current()->Block(0).data() + 58);
  // Away from the stored value and back again: each step calls the handler, and the bits raised by
  // the first must not survive to the Apply.
  page.m_ipConfig = stored == 1 ? CBasicDlg::kStatic : CBasicDlg::kDhcp;
  page.OnIpConfigChanged();
  page.m_ipConfig = stored;
  page.OnIpConfigChanged();
  page.OnApply();
  EXPECT_TRUE(Writes().empty());
  page.m_ipConfig = 1 - stored;
  page.OnIpConfigChanged();
  page.m_ipConfig = stored;
  page.OnIpConfigChanged();
  // The same round trip, now with a real change of one address. Only that address's bit may go, so
  // dropping the configuration must not drop the gateway too.
  page.m_gateway = 0x0A0100FD;
  page.OnGatewayChanged();
  page.OnApply();
  EXPECT_EQ(WrittenMasks(), (std::map<std::uint16_t, std::uint32_t>{{0, CBasicDlg::kGatewayBit}}));
}

TEST_F(BasicPage, AnEmptyNameRefusesTheApplyAndKeepsEveryEdit) {
  Open(0x0209);
  page.m_name.clear();
  // Marks block 0, which is what brings the name check into play; the next test leaves this call
  // out.
  page.OnNameChanged();
  page.m_language = 2;
  page.OnLanguageChanged();
  page.m_daylight = true;
  page.OnDaylightClicked();
  EXPECT_FALSE(page.OnApply());
  // The daylight edit belongs to block 4 and is valid, yet it is held back too: a refused Apply
  // sends no block at all.
  EXPECT_TRUE(Writes().empty());
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].text, "The module name can't be empty.");
  EXPECT_EQ(site.boxes[0].id, 2160);  // ours, so a language bundle translates it
  EXPECT_EQ(site.focused, std::vector<int>{1050});
  EXPECT_EQ(page.m_language, 2);
  EXPECT_TRUE(page.m_daylight);
  EXPECT_TRUE(page.IsModified());

  // Named again, everything goes.
  page.m_name = "plc-8";
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(WrittenMasks(),
            (std::map<std::uint16_t, std::uint32_t>{
                {0, CBasicDlg::kNameBit | CBasicDlg::kLanguageBit}, {4, CBasicDlg::kDaylightBit}}));
}

TEST_F(BasicPage, AnEmptyNameWithoutABlock0ChangeStopsNothing) {
  Open(0x0209);
  page.m_name.clear();  // shown empty, never edited
  page.m_daylight = true;
  page.OnDaylightClicked();
  // The name is checked only when block 0 is to be written, so a change in block 4 passes.
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(WrittenMasks(), (std::map<std::uint16_t, std::uint32_t>{{4, CBasicDlg::kDaylightBit}}));
  EXPECT_TRUE(site.boxes.empty());
}

TEST_F(BasicPage, OnlyTheListenPortWritesBlock45Alone) {
  Open(0x0209);
  page.m_listenPort = 5001;
  page.OnListenPortOrModeChanged();
  page.OnApply();
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].first, 45);
  // Port and mode share this one bit, so the mode travels with the port and is checked as still 0
  // below.
  EXPECT_EQ(fw::GetBE32(writes[0].second.data()), 0x40000000u);
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 6), 5001);
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 8), 0);
  // The rest of block 45 is the MELSEC page's: it goes back as the device has it.
  const Bytes& held = h.link.devices[0].blocks.at(45);
  EXPECT_EQ(Bytes(writes[0].second.begin() + 10, writes[0].second.end()),
            Bytes(held.begin() + 10, held.end()));
  // Bytes 4 and 5 are checked apart, because this page's own port and mode lie between them and
  // byte 10.
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 4), 1);
  EXPECT_EQ(page.m_listenPort, 5001);  // reloaded from the device's answer
}

TEST_F(BasicPage, ModbusTcpHidesTheMelsecFieldsButTheirValuesStillGo) {
  Open(0x0209);
  page.m_protocol = CBasicDlg::kModbusTcp;
  page.OnProtocolChanged();
  for (int id : {CBasicDlg::IDC_NETWORK, CBasicDlg::IDC_STATION, CBasicDlg::IDC_MODE,
                 CBasicDlg::IDC_LISTEN_PORT})
    EXPECT_FALSE(page.IsControlShown(id)) << id;
  page.OnApply();
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  // Only the protocol is marked, but the payload is the whole block, so the hidden network and
  // station and the unmarked name are in it with the device's values.
  EXPECT_EQ(fw::GetBE32(writes[0].second.data()), CBasicDlg::kProtocolBit);
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 60), 1);
  EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 62), 12 * 256 + 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(writes[0].second.data() + 4)), "plc-7");
}

TEST_F(BasicPage, TheZoneOffsetGoesWithItsIndex) {
  Open(0x0209);
  struct Case {
    int index;
    std::int32_t seconds;
  } cases[] = {{0, -43200}, {17, -12600}, {24, 0}, {25, 0}, {48, 20700}, {59, 28800},
               {73, 46800}, {80, 0}};  // 80: a device value the list lacks, kept, as GMT
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // One page serves all cases, so the earlier case's write must go before the count of one is
    // checked.
    h.link.sentRequests.clear();
    page.m_timeZone = c.index;
    page.OnTimeZoneChanged();
    page.OnApply();
    auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, 4);
    EXPECT_EQ(fw::GetBE32(writes[0].second.data()), CBasicDlg::kTimeZoneBit);
    EXPECT_EQ(fw::GetBE16(writes[0].second.data() + 6), c.index);
    // A negative offset is stored in two's complement: -43200 is 0xFFFF5740 in the block and needs
    // the signed cast to compare.
    EXPECT_EQ(static_cast<std::int32_t>(fw::GetBE32(writes[0].second.data() + 16)), c.seconds);
  }
}

TEST_F(BasicPage, ACompactDeviceShowsTheNetworkOnlyAndARefreshWritesItsFixedValues) {
  Open(0x0217, 0x22);
  EXPECT_TRUE(page.IsCompactDevice());
  EXPECT_FALSE(page.m_timeServerGroupShown);
  EXPECT_FALSE(page.m_protocolGroupShown);
  for (int id : {CBasicDlg::IDC_TIME_SERVER, CBasicDlg::IDC_TIME_ZONE, CBasicDlg::IDC_PROTOCOL,
                 CBasicDlg::IDC_ENABLE_MODBUS, CBasicDlg::IDC_STATION, CBasicDlg::IDC_LISTEN_PORT})
    EXPECT_FALSE(page.IsControlShown(id)) << id;
  EXPECT_TRUE(page.IsControlShown(CBasicDlg::IDC_NAME));
  // The scripted device still holds zone 48, MELSEC, station 5, port 6000 and an active time
  // server, so these values can only come from the page's fixed set for compact devices.
  EXPECT_EQ(page.m_timeZone, 59);
  EXPECT_EQ(page.m_protocol, CBasicDlg::kModbusTcp);
  EXPECT_EQ(page.m_station, 64);
  EXPECT_EQ(page.m_listenPort, 5000);
  EXPECT_FALSE(page.m_timeServer);

  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_TRUE(page.IsModified());
  // These are the masks before the Apply, which still reduces the one of block 0.
  EXPECT_EQ(page.Mask(CBasicDlg::kBlock0), 0xF7800000u);
  EXPECT_EQ(page.Mask(CBasicDlg::kBlock4), 0xF0000000u);
  // The fixed port 5000 differs from the device's 6000, but block 45 is not marked, so only two
  // writes follow.
  EXPECT_EQ(page.Mask(CBasicDlg::kBlock45), 0u);
  page.OnApply();
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].first, 0);
  EXPECT_EQ(writes[1].first, 4);
  const Bytes& b0 = writes[0].second;
  // The configuration equals the record's, so it and the unchanged addresses drop out.
  EXPECT_EQ(fw::GetBE32(b0.data()), 0x85800000u);
  EXPECT_EQ(fw::GetBE16(b0.data() + 60), 1);
  // The device's 12 and 5 are replaced by network 1 and station 64.
  EXPECT_EQ(fw::GetBE16(b0.data() + 62), 1 * 256 + 64);
  const Bytes& b4 = writes[1].second;
  EXPECT_EQ(fw::GetBE32(b4.data()), 0xF0000000u);
  EXPECT_EQ(b4[4], 0);
  EXPECT_EQ(fw::GetBE16(b4.data() + 6), 59);
  EXPECT_EQ(fw::GetBE32(b4.data() + 8), 0u);
  // Zone 59 is 8 hours, 8 * 3600 = 28800 seconds, as in the zone test.
  EXPECT_EQ(fw::GetBE32(b4.data() + 16), 28800u);
}

TEST_F(BasicPage, OutOfRangeValuesWriteNothing) {
  Open(0x0209);
  struct Case {
    int network, station, port;
    std::size_t nameLength;
  } cases[] = {{0, 5, 6000, 5}, {238, 5, 6000, 5}, {12, 65, 6000, 5}, {12, 0, 6000, 5},
               {12, 5, 1023, 5}, {12, 5, 65536, 5}, {12, 5, 6000, 32}};
  for (const Case& c : cases) {
    // The trace number joins network and station, such as 12065 for station 65; the last three
    // rows share 12005.
    SCOPED_TRACE(c.network * 1000 + c.station);
    page.m_network = c.network;
    page.m_station = c.station;
    page.m_listenPort = c.port;
    page.m_name = std::string(c.nameLength, 'n');
    // All three handlers are called in each case, so blocks 0 and 45 are both marked, and one bad
    // value must stop both.
    page.OnNetworkStationChanged();
    page.OnListenPortOrModeChanged();
    page.OnNameChanged();
    page.OnApply();
    EXPECT_TRUE(Writes().empty());
  }
}

TEST(PageDataExchange, IntegersAndLengthsGetTheStandardMessages) {
  struct Case {
    const char* text;
    std::optional<std::string> message;
    int value;
  } cases[] = {
      {"64", std::nullopt, 64},
      {" 1 ", std::nullopt, 1},
      {"65", "Please enter an integer between 1 and 64.", 7},
      {"0", "Please enter an integer between 1 and 64.", 7},
      {"-3", "Please enter an integer between 1 and 64.", 7},
      {"99999999999", "Please enter an integer between 1 and 64.", 7},
      {"", "Please enter an integer.", 7},
      {"12a", "Please enter an integer.", 7},
      {"x", "Please enter an integer.", 7},
  };
  for (const Case& c : cases) {
    // No text in the table stands for 7, so finding 7 afterwards shows that a refused text left
    // the value untouched. A number too large for an int gets the range message, not the one for
    // text that is no number.
    int value = 7;
    EXPECT_EQ(fw::ExchangeInt(c.text, {1, 64}, value), c.message) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // The limit itself is allowed: 31 characters pass and 32 fail, the same length that stops the
  // name in the test above.
  EXPECT_EQ(fw::CheckMaxChars(std::string(31, 'a'), 31), std::nullopt);
  EXPECT_EQ(fw::CheckMaxChars(std::string(32, 'a'), 31),
            "Please enter no more than 31 characters.");
}

}  // namespace
