// QRV.ini [CommConf], the status pane texts and the adapter choice.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <string>

#include <map>

#include "host/core/adapter_list.h"
#include "host/core/link_settings.h"
#include "host/core/link_status.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

std::string TempDir() {
  char dir[] = "/tmp/qrv-link-XXXXXX";
  return mkdtemp(dir);
}

// A file that cannot be read gives empty text, so a comparison with the expected text fails
// instead of crashing.
std::string ReadSettingsText(const std::string& path) {
  auto bytes = platform::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

// What a missing file gives is not what a new LinkSettings holds: ComPortNum becomes 0 and
// TalvexCOM 1, while the save test below writes 1 and 0 from untouched fields. ReplyWaitMs is no
// key of the file, so the 20 set before loading must survive.
TEST(LinkSettingsFile, MissingFileGivesTheFileDefaults) {
  LinkSettings s;
  s.ReplyWaitMs = 20;
  LoadCommConf(TempDir() + "/none/QRV.ini", s);
  EXPECT_EQ(s.CommType, kLinkSerial);
  EXPECT_EQ(s.ComPortNum, 0);
  EXPECT_EQ(s.DataLen, 7);
  EXPECT_EQ(s.Parity, 2);
  EXPECT_EQ(s.StopBits, 1);
  EXPECT_EQ(s.BaudRate, 9600);
  EXPECT_EQ(s.ModbusMode, 0);
  EXPECT_EQ(s.IPAddress, kBroadcastAddress);
  EXPECT_EQ(s.HostIPAddr, kBroadcastAddress);
  EXPECT_EQ(s.TalvexDrv, -1);
  EXPECT_EQ(s.TalvexCOM, 1);
  EXPECT_EQ(s.ReplyWaitMs, 20);
}

TEST(LinkSettingsFile, NumbersFollowThe32BitProfileRule) {
  struct Case {
    const char* key;
    const char* text;
    // Signed and unsigned fields are compared as the same 32 bits, so a signed -1 is written
    // FFFFFFFF here.
    std::uint32_t expected;  // the field's bit pattern
  };
  // BaudRate, TalvexDrv and ComPortNum are read as decimal, the two addresses as hexadecimal with
  // or without 0x. 4294967296 and hexadecimal 100000000 are both 2 to the 32nd, one more than
  // fits, and give all bits set. Reading stops at the first character that is no digit: "3abc" is
  // 3.
  const Case cases[] = {
      {"BaudRate", "19200", 19200},
      {"BaudRate", " 4294967296", 0xFFFFFFFF},  // beyond 32 bits saturates
      {"BaudRate", "", 9600},                   // empty: the default
      {"TalvexDrv", "-1", 0xFFFFFFFF},
      {"ComPortNum", "3abc", 3},
      {"IPAddress", "c0a80105", 0xC0A80105},
      {"IPAddress", "0x7F000001", 0x7F000001},
      {"IPAddress", "100000000", 0xFFFFFFFF},
      {"HostIPAddr", "-1", 0xFFFFFFFF},
  };
  const std::string ini = TempDir() + "/QRV.ini";
  for (const auto& c : cases) {
    // The file holds the one key under test, so the other fields take their defaults.
    const std::string text = std::string("[CommConf]\n") + c.key + "=" + c.text + "\n";
    ASSERT_TRUE(platform::WriteFileAtomic(ini, text.data(), text.size()));
    LinkSettings s;
    LoadCommConf(ini, s);
    const std::map<std::string, std::uint32_t> fields{
        {"BaudRate", static_cast<std::uint32_t>(s.BaudRate)},
        {"TalvexDrv", static_cast<std::uint32_t>(s.TalvexDrv)},
        {"ComPortNum", static_cast<std::uint32_t>(s.ComPortNum)},
        {"IPAddress", s.IPAddress},
        {"HostIPAddr", s.HostIPAddr}};
    EXPECT_EQ(fields.at(c.key), c.expected) << c.key << "=" << c.text;
  }
}

TEST(LinkSettingsFile, SavesKeysInOrderAndCreatesTheFolder) {
  // Neither Varnex nor Config exists yet; the save has to make both.
  const std::string ini = TempDir() + "/Varnex/Config/QRV.ini";
  LinkSettings s;
  s.CommType = kLinkEthernet;
  s.IPAddress = 0xC0A80105;
  s.TalvexDrvID = -1;
  ASSERT_TRUE(SaveCommConf(ini, s));
  // The whole text is compared, which fixes the order of the keys as well as their form: addresses
  // as eight hexadecimal digits in capitals without 0x, the other numbers as signed decimals.
  EXPECT_EQ(ReadSettingsText(ini),
            "[CommConf]\nCommType=1\nComPortNum=1\nDataLen=7\nParity=2\nStopBits=1\n"
            "BaudRate=9600\nStationAddr=0\nModbusMode=0\nIPAddress=C0A80105\nNetInterface=0\n"
            "HostIPAddr=FFFFFFFF\nTalvexPort=0\nTalvexDrv=-1\nTalvexDrvID=-1\nTalvexInter=0\n"
            "TalvexCOM=0\n");
  LinkSettings back;
  // ReplyWaitMs is not saved, so it is copied over to let the comparison rest on the keys in the
  // file.
  back.ReplyWaitMs = s.ReplyWaitMs;
  LoadCommConf(ini, back);
  EXPECT_EQ(back, s);
}

// The first path has a plain file where its folder should be, the second has a folder where the
// file should be. Neither depends on permissions, so the save fails for root too.
TEST(LinkSettingsFile, FailedSaveIsReported) {
  const std::string dir = TempDir();
  ASSERT_TRUE(platform::WriteFileAtomic(dir + "/plain", "x", 1));
  ASSERT_TRUE(platform::MakeDirectories(dir + "/QRV.ini"));
  for (const std::string& ini : {dir + "/plain/QRV.ini", dir + "/QRV.ini"}) {
    std::string error;
    EXPECT_FALSE(SaveCommConf(ini, LinkSettings{}, &error)) << ini;
    EXPECT_FALSE(error.empty());
  }
}

// toolStart changes the target text in one case here: an Ethernet link with an address of its own
// shows nothing, while broadcast still shows BROADCAST. For a manager link the type is "Driver"
// and TalvexDrv, and TalvexInter picks the target's form; 0 leaves it empty.
TEST(LinkStatus, PaneTextsPerLinkType) {
  struct Case {
    LinkSettings s;
    bool toolStart;
    std::string type, target;
  };
  LinkSettings serial;
  serial.ComPortNum = 3;
  LinkSettings eth;
  eth.CommType = kLinkEthernet;
  LinkSettings ethIp = eth;
  ethIp.IPAddress = 0xC0A80105;
  LinkSettings mgr;
  mgr.CommType = kLinkManager;
  mgr.TalvexDrv = 2;
  mgr.TalvexCOM = 4;
  // Takes the settings by value, so mgr stays as it is for the next row.
  auto with = [](LinkSettings s, int inter) {
    s.TalvexInter = inter;
    return s;
  };
  const Case cases[] = {
      {serial, false, "RS-232", "COM3"},
      {eth, false, "Ethernet", "BROADCAST"},
      {eth, true, "Ethernet", "BROADCAST"},
      {ethIp, false, "Ethernet", "192.168.1.5"},
      {ethIp, true, "Ethernet", ""},
      {with(mgr, 1), false, "Driver2", "[RS232: COM4]"},
      {with(mgr, 2), false, "Driver2", "[USB: COM4]"},
      {with(mgr, 3), false, "Driver2", "[Ethernet]"},
      {with(mgr, 0), false, "Driver2", ""},
  };
  for (const auto& c : cases) {
    auto texts = MakeLinkStatusTexts(c.s, c.toolStart);
    EXPECT_EQ(texts.linkType, c.type);
    EXPECT_EQ(texts.linkTarget, c.target);
  }
}

TEST(AdapterChoice, OutOfRangeFallsBackToFirstAndNoneGivesBroadcast) {
  const std::vector<NetworkAdapter> two{{"eth0", "10.0.0.5"}, {"wlan0", "192.168.1.7"}};
  LinkSettings s;
  s.NetInterface = 2;
  SelectHostAdapter(s, two);
  EXPECT_EQ(s.NetInterface, 0);
  EXPECT_EQ(s.HostIPAddr, 0x0A000005u);
  s.NetInterface = 1;
  SelectHostAdapter(s, two);
  EXPECT_EQ(s.HostIPAddr, 0xC0A80107u);
  // With no adapter the index goes back from 1 to 0 as well, so no stale choice is left.
  SelectHostAdapter(s, {});
  EXPECT_EQ(s.HostIPAddr, kBroadcastAddress);
  EXPECT_EQ(s.NetInterface, 0);
}

// Inside the tests' private network namespace only loopback is up; the
// listed adapters are tried there with and without an Ethernet adapter of
// the namespace's own (one end of a virtual pair: nothing leaves it).
class SystemAdapters : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, so no adapter is added to the machine's real
  // network when the variable is not "1".
  void SetUp() override {
    const char* netns = std::getenv("QRV_TEST_NETNS");
    if (!netns || std::string(netns) != "1") GTEST_SKIP() << "needs the tests' network namespace";
    // Each case runs as a process of its own beside the others: a namespace
    // of the case's own keeps one case's adapter out of another's list.
    if (::unshare(CLONE_NEWNET) == 0) std::system("ip link set lo up");
    ::unsetenv("QRV_LIST_LOOPBACK_WHEN_ALONE");
  }
  // Removing one end of a virtual pair removes the other too. The variable is cleared again
  // because it would change the list in a later test of the same process.
  void TearDown() override {
    if (m_pair) std::system("ip link del qrveth0 2>/dev/null");
    ::unsetenv("QRV_LIST_LOOPBACK_WHEN_ALONE");
  }
  // qrveth1 gets no address and is not brought up, so the pair adds one entry to the list, not
  // two. A false result makes the caller skip, since making such a pair needs rights and kernel
  // support.
  bool AddEthernetPair() {
    m_pair = std::system("ip link add qrveth0 type veth peer name qrveth1 2>/dev/null") == 0 &&
              std::system("ip addr add 192.0.2.7/24 dev qrveth0 && ip link set qrveth0 up") == 0;
    return m_pair;
  }
  bool m_pair = false;
};

TEST_F(SystemAdapters, LoopbackIsNeverListedBesideAnAdapter) {
  EXPECT_TRUE(ListNetworkAdapters().empty());  // loopback alone
  if (!AddEthernetPair()) GTEST_SKIP() << "no virtual Ethernet pairs here";
  auto listed = ListNetworkAdapters();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].description, "qrveth0");
  EXPECT_EQ(listed[0].address, "192.0.2.7");
  // The demo's setting changes nothing while a real adapter exists.
  ::setenv("QRV_LIST_LOOPBACK_WHEN_ALONE", "1", 1);
  listed = ListNetworkAdapters();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].description, "qrveth0");
}

// Here no pair is added, so loopback is the one adapter that is up, and the variable alone turns
// the empty list of the test above into one entry.
TEST_F(SystemAdapters, TheDemosSettingListsLoopbackWhenItIsAlone) {
  ::setenv("QRV_LIST_LOOPBACK_WHEN_ALONE", "1", 1);
  const auto listed = ListNetworkAdapters();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].description, "lo");
  EXPECT_EQ(listed[0].address, "127.0.0.1");
}

}  // namespace
}  // namespace qrv::host
