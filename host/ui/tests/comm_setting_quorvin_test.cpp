// The Communication Setting and IP Setup dialogs in the running program:
// what they show when they open, the rules of their lists, what OK stores
// in QRV.ini and IPList.ini and what Cancel leaves alone; and the link
// panes of the status bar for each link type.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

class CommSettingQuorvin : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder.SetEnv("QRV_MANAGER_SOCKET", m_folder.File("run/talvex.sock"));
    // Three serial ports; a machine may have more of its own.
    for (int n : {1, 3, 12}) {
      const std::string device = m_folder.File("tty" + std::to_string(n));
      WriteFile(device, "");
      m_folder.SetEnv("QRV_COM" + std::to_string(n), device);
    }
    // The manager's driver file, found through its registered folder.
    WriteFile(m_folder.File("talvex/DriverInfo.dri"),
              "<Driver DriverName=\"Driver3\" DriverID=\"30\" CommInterface=\"1\">"
              "<ComInfo PortNumber=\"4\"/></Driver>\n"
              "<Driver DriverName=\"Driver1\" DriverID=\"10\" CommInterface=\"3\"/>\n");
    WriteFile(m_folder.File("machine.ini"),
              "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Talvex.exe]\nPath=sz:" +
                  m_folder.File("talvex/") + "\n");
    m_folder.SetEnv("QRV_MACHINE_SETTINGS", m_folder.File("machine.ini"));
  }

  void StoreLink(const std::string& keys) { WriteFile(QrvIni(m_folder), "[CommConf]\n" + keys); }

  // Runs the dialog with these steps (for dialog 653 unless they name 654).
  void RunDialog(const Lines& steps, const std::string& adapters = "eth0=192.168.1.10 wlan0=10.1.2.3") {
    Lines script{"adapters " + adapters};
    for (const std::string& step : steps) {
      script.push_back("dialog " + (step.rfind("654 ", 0) == 0 ? step : "653 " + step));
    }
    script.push_back("command 15300");
    script.push_back("dump state");
    script.push_back("quit");
    m_result = m_folder.Run({}, script);
    ASSERT_EQ(m_result.exitCode, 0) << m_result.errorOutput;
    EXPECT_EQ(m_result.errorOutput.find("dialog step failed"), std::string::npos) << m_result.errorOutput;
  }

  Values Dump(const std::string& name) { return ReadKeyValues(m_folder, name); }

  ProgramFolder m_folder;
  RunResult m_result;
};

// Keys of a control dump: "<id>.value", "<id>.enabled" ...
std::string V(int id, const char* field = "value") { return std::to_string(id) + "." + field; }

Lines OurPorts(const std::string& items) {
  Lines ports;
  std::stringstream list(items);
  for (std::string port; std::getline(list, port, ',');) {
    if (port == "COM1" || port == "COM3" || port == "COM12") ports.push_back(port);
  }
  return ports;
}

TEST_F(CommSettingQuorvin, OpensWithTheStoredValuesAndCancelKeepsEverything) {
  StoreLink(
      "CommType=0\nComPortNum=12\nDataLen=8\nParity=1\nStopBits=2\nBaudRate=4800\n"
      "StationAddr=5\nModbusMode=1\nNetInterface=2\nTalvexDrv=3\n");
  const std::string stored = ReadFile(QrvIni(m_folder));
  RunDialog({"dump opened", "screenshot " + ScreenshotFolder() + "/comm_setting_dialog.png",
             "choose 11100 1", "dump ethernet", "click cancel"});

  Values opened = Dump("opened");
  EXPECT_EQ(opened["caption"], "Communication Setting");
  EXPECT_EQ(opened[V(11100, "items")], "RS232,Ethernet");
  EXPECT_EQ(opened[V(11100)], "RS232");
  // The port list is sorted by text.
  EXPECT_EQ(OurPorts(opened[V(11101, "items")]), (Lines{"COM1", "COM12", "COM3"}));
  EXPECT_EQ(opened[V(11101)], "COM12");
  EXPECT_EQ(opened[V(11103)], "9600");  // 4800 is not offered
  EXPECT_EQ(opened[V(11102)], "8");
  EXPECT_EQ(opened[V(11105)], "Odd");
  EXPECT_EQ(opened[V(11104)], "2");
  EXPECT_EQ(opened[V(11107)], "5");
  EXPECT_EQ(opened[V(11106)], "RTU");  // the stored mode, not the link type's usual one
  EXPECT_EQ(opened[V(11113, "items")], "eth0,wlan0");
  EXPECT_EQ(opened[V(11113)], "eth0");  // interface 2 does not exist
  EXPECT_EQ(opened[V(11114)], "IP : 192.168.1.10");
  EXPECT_EQ(opened[V(11112, "items")], "Driver1,Driver3");
  EXPECT_EQ(opened[V(11112)], "Driver3");
  EXPECT_EQ(opened[V(11112, "shown")], "0");
  for (int id : {11101, 11102, 11103, 11104, 11105, 11106, 11107}) {
    EXPECT_EQ(opened[V(id, "enabled")], "1") << id;
  }
  for (int id : {11108, 11109, 11113}) EXPECT_EQ(opened[V(id, "enabled")], "0") << id;

  // Ethernet: the serial format stays, the transfer mode becomes RTU.
  Values ethernet = Dump("ethernet");
  EXPECT_EQ(ethernet[V(11106)], "RTU");
  EXPECT_EQ(ethernet[V(11102)], "8");
  EXPECT_EQ(ethernet[V(11105)], "Odd");
  EXPECT_EQ(ethernet[V(11104)], "2");
  for (int id : {11101, 11102, 11103, 11104, 11105, 11106, 11107}) {
    EXPECT_EQ(ethernet[V(id, "enabled")], "0") << id;
  }
  for (int id : {11108, 11109, 11113}) EXPECT_EQ(ethernet[V(id, "enabled")], "1") << id;

  EXPECT_EQ(ReadFile(QrvIni(m_folder)), stored);
  Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "status1="), Lines{"RS-232"});
  EXPECT_EQ(WithPrefix(state, "status2="), Lines{"COM12"});
}

TEST_F(CommSettingQuorvin, OkStoresTheChosenLinkInQrvIni) {
  // No QRV.ini yet, so the keys are written in their own order. The hidden
  // driver list opens at its first entry, as no stored driver names one.
  RunDialog({"select 11102 8", "choose 11106 0",  // ASCII: 7 data bits, even parity, 1 stop bit
             "choose 11107 17", "select 11103 38400", "select 11101 COM3", "choose 11100 1",
             "choose 11113 1", "type 11108 192.168.1.5", "dump chosen", "click ok"});
  EXPECT_EQ(Dump("chosen")[V(11114)], "IP : 10.1.2.3");
  EXPECT_EQ(ReadFile(QrvIni(m_folder)),
            "[CommConf]\nCommType=1\nComPortNum=3\nDataLen=7\nParity=2\nStopBits=1\n"
            "BaudRate=38400\nStationAddr=17\nModbusMode=1\nIPAddress=C0A80105\nNetInterface=1\n"
            "HostIPAddr=A010203\nTalvexPort=-1\nTalvexDrv=1\nTalvexDrvID=10\nTalvexInter=3\n"
            "TalvexCOM=-1\n");
  Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "status1="), Lines{"Ethernet"});
  EXPECT_EQ(WithPrefix(state, "status2="), Lines{"192.168.1.5"});
}

// The device address typed with real keys as a user types it goes into
// QRV.ini as typed: over the stored address with its first octet selected,
// and after a click into the "0" of an empty address with Tab between the
// octets. (127.0.0.5 over 127.255.255.255 had gone out as 127.255.0.5,
// IPAddress=7FFF0005.)
TEST_F(CommSettingQuorvin, ATypedAddressIsStoredAsTyped) {
  const struct {
    const char* stored;  // IPAddress in QRV.ini before
    const char* typing;
    const char* shown;
    const char* written;
  } cases[] = {
      {"7FFFFFFF", "keys 11108 127.0.0.5", "127.0.0.5", "IPAddress=7F000005\n"},
      {"0", "click-keys 11108 0 192{tab}168{tab}1{tab}5", "192.168.1.5", "IPAddress=C0A80105\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typing);
    StoreLink(std::string("CommType=1\nIPAddress=") + c.stored + "\n");
    RunDialog({c.typing, "dump typed", "click ok"});
    EXPECT_EQ(Dump("typed")[V(11108)], c.shown);
    EXPECT_NE(ReadFile(QrvIni(m_folder)).find(c.written), std::string::npos) << ReadFile(QrvIni(m_folder));
  }
}

TEST_F(CommSettingQuorvin, DefaultResetsTheSerialFormatOnly) {
  StoreLink("CommType=0\nComPortNum=3\nDataLen=8\nParity=0\nStopBits=2\nBaudRate=115200\n"
            "StationAddr=9\nModbusMode=1\n");
  RunDialog({"click 11111", "dump reset", "click cancel"});
  Values reset = Dump("reset");
  EXPECT_EQ(reset[V(11103)], "9600");
  EXPECT_EQ(reset[V(11102)], "7");
  EXPECT_EQ(reset[V(11105)], "Even");
  EXPECT_EQ(reset[V(11104)], "1");
  EXPECT_EQ(reset[V(11106)], "ASCII");
  EXPECT_EQ(reset[V(11101)], "COM3");
  EXPECT_EQ(reset[V(11107)], "9");
  EXPECT_EQ(reset[V(11100)], "RS232");
}

TEST_F(CommSettingQuorvin, EthernetWithoutAnAdapterIsRefusedSerialIsNot) {
  // OK on Ethernet leaves the dialog open (the dump finds it); on RS232 it closes.
  RunDialog({"choose 11100 1", "click ok", "dump refused", "choose 11100 0", "click ok"}, "");
  EXPECT_EQ(Dump("refused")[V(11100)], "Ethernet");
  EXPECT_NE(ReadFile(QrvIni(m_folder)).find("CommType=0\n"), std::string::npos);
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "status1="), Lines{"RS-232"});
}

TEST_F(CommSettingQuorvin, IPListOkStoresTheListAndHandsItsAddressToTheDialog) {
  WriteFile(IPListIni(m_folder), "[IPList]\nIPCount=2\nIP1=192.168.1.20\nIP2=192.168.1.3\n");
  RunDialog({"choose 11100 1", "click 11109", "654 dump listed", "654 click 11202",
             "654 click 11203", "654 pick 11201 0", "654 click 11204", "654 dump edited",
             "654 screenshot " + ScreenshotFolder() + "/ip_setup_dialog.png", "654 click ok",
             "dump back", "click cancel"});
  Values listed = Dump("listed");
  EXPECT_EQ(listed["caption"], "IP Setup");
  EXPECT_EQ(listed[V(11201, "items")], "192.168.1.20,192.168.1.3");  // text order
  EXPECT_EQ(listed[V(11200)], "");
  for (int id : {11202, 11203, 11204}) EXPECT_EQ(listed[V(id, "enabled")], "1") << id;
  Values edited = Dump("edited");
  EXPECT_EQ(edited[V(11201, "items")], "192.168.1.3,255.255.255.255");
  EXPECT_EQ(edited[V(11200)], "192.168.1.20");
  EXPECT_EQ(Dump("back")[V(11108)], "192.168.1.20");
  EXPECT_EQ(ReadFile(IPListIni(m_folder)),
            "[IPList]\nIPCount=2\nIP1=192.168.1.3\nIP2=255.255.255.255\n");
  // The Communication Setting dialog was cancelled: QRV.ini is not written.
  EXPECT_FALSE(std::filesystem::exists(QrvIni(m_folder)));
}

TEST_F(CommSettingQuorvin, IPListTabIntoTheListKeepsTheTypedAddress) {
  // An address typed with real keys, then Tab from its last box into the
  // list: the list takes the focus without choosing an entry, so the typed
  // address stays. A key in the list then chooses an entry, which the field
  // shows.
  WriteFile(IPListIni(m_folder), "[IPList]\nIPCount=2\nIP1=172.16.0.9\nIP2=192.168.1.3\n");
  RunDialog({"choose 11100 1", "click 11109", "654 keys 11200 10.1.2.3 tab", "654 dump typed",
             "654 press down 1", "654 dump chosen", "654 click ok", "dump back", "click cancel"});
  Values typed = Dump("typed");
  EXPECT_EQ(typed[V(11200)], "10.1.2.3");
  EXPECT_EQ(typed[V(11201)], "");
  Values chosen = Dump("chosen");
  EXPECT_NE(chosen[V(11201)], "");
  EXPECT_EQ(chosen[V(11200)], chosen[V(11201)]);
  EXPECT_EQ(Dump("back")[V(11108)], chosen[V(11201)]);
}

TEST_F(CommSettingQuorvin, IPListCancelWritesNothing) {
  const std::string list = "[IPList]\nIPCount=1\nIP1=10.0.0.7\n";
  WriteFile(IPListIni(m_folder), list);
  StoreLink("CommType=1\nIPAddress=7F000001\n");
  RunDialog({"click 11109", "654 pick 11201 0", "654 click 11204", "654 click cancel",
             "dump back", "click ok"});
  EXPECT_EQ(Dump("back")[V(11108)], "127.0.0.1");
  EXPECT_EQ(ReadFile(IPListIni(m_folder)), list);
  EXPECT_NE(ReadFile(QrvIni(m_folder)).find("IPAddress=7F000001\n"), std::string::npos);
}

TEST_F(CommSettingQuorvin, StatusPanesAndIPSearchFollowTheStoredLink) {
  struct Case {
    std::string keys;
    std::string type, target;
    std::string ipSearch;  // 15251 enabled
  };
  const Case cases[] = {
      {"", "RS-232", "COM0", "0"},  // no QRV.ini
      {"CommType=0\nComPortNum=3\n", "RS-232", "COM3", "0"},
      {"CommType=1\nIPAddress=C0A80105\n", "Ethernet", "192.168.1.5", "1"},
      {"CommType=1\nIPAddress=FFFFFFFF\n", "Ethernet", "BROADCAST", "0"},
      {"CommType=2\nTalvexDrv=4\nTalvexInter=1\nTalvexCOM=6\n", "Driver4", "[RS232: COM6]", "0"},
      {"CommType=2\nTalvexDrv=4\nTalvexInter=2\nTalvexCOM=6\nIPAddress=0A000001\n", "Driver4",
       "[USB: COM6]", "1"},
      {"CommType=2\nTalvexDrv=1\nTalvexInter=3\n", "Driver1", "[Ethernet]", "0"},
      {"CommType=2\nTalvexDrv=7\nTalvexInter=0\n", "Driver7", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramFolder folder;
    folder.SetEnv("QRV_MANAGER_SOCKET", folder.File("run/talvex.sock"));
    if (!c.keys.empty()) WriteFile(QrvIni(folder), "[CommConf]\n" + c.keys);
    auto result = folder.Run({}, {"dump state", "link-commands commands", "quit"});
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput;
    Lines state = folder.ReadLines("state");
    EXPECT_EQ(WithPrefix(state, "status1="), Lines{c.type});
    EXPECT_EQ(WithPrefix(state, "status2="), Lines{c.target});
    EXPECT_EQ(ReadKeyValues(folder, "commands")["15251"], c.ipSearch);
  }
}

}  // namespace
}  // namespace qrv::host::testing
