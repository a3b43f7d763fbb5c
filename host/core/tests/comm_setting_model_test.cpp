// CCommSetDlg's rules: what opens selected, what the type and mode changes
// do, and what OK and Cancel leave in the record.
#include <gtest/gtest.h>

#include "host/core/comm_setting_model.h"

namespace qrv::host {
namespace {

// The order matters: tests pick adapters by index, 0 for eth0 and 1 for wlan0.
const std::vector<NetworkAdapter> kTwoAdapters{{"eth0", "10.0.0.5"}, {"wlan0", "192.168.1.7"}};

// A dialog environment with three COM ports and two drivers; passing {} gives a machine without
// adapters.
CommSetEnvironment Environment(std::vector<NetworkAdapter> adapters = kTwoAdapters) {
  CommSetEnvironment env;
  // Captures its own copy of the list, so the callback stays valid after this function returns.
  env.refreshAdapters = [adapters] { return adapters; };
  env.comPorts = {"COM1", "COM3", "COM12"};
  // Driver2 is put first on purpose, so the tests can see that the dialog's list does not follow
  // this order.
  const std::string dri =
      "<Driver DriverName=\"Driver2\" DriverID=\"20\" CommInterface=\"1\"><ComInfo PortNumber=\"6\"/></Driver>"
      "<Driver DriverName=\"Driver1\" DriverID=\"10\" CommInterface=\"3\"/>";
  env.drivers.SetDriverInfo(reinterpret_cast<const unsigned char*>(dri.data()), dri.size());
  return env;
}

// Mixes stored values that have an entry (12, 17, driver 2) with ones that do not (4800, 6,
// adapter 2), to show both the match and the fallback.
TEST(CommSettingOpen, StoredValuesSelectTheirEntries) {
  LinkSettings s;
  s.ComPortNum = 12;
  s.BaudRate = 4800;
  s.DataLen = 6;
  s.StopBits = 2;
  s.StationAddr = 17;
  s.NetInterface = 2;
  s.TalvexDrv = 2;
  CCommSetDlg dlg(s, Environment());
  dlg.OnInitDialog();
  // The ports sort as text, not by number: COM12 comes before COM3 because '1' is below '3'.
  EXPECT_EQ(dlg.List(IDC_COM_PORT).items, (std::vector<std::string>{"COM1", "COM12", "COM3"}));
  EXPECT_EQ(dlg.List(IDC_COM_PORT).SelectedText(), "COM12");
  // 4800 falls back to 9600, and the data length 6 below falls back to 7.
  EXPECT_EQ(dlg.List(IDC_BAUD_RATE).SelectedText(), "9600");
  EXPECT_EQ(dlg.List(IDC_DATA_LEN).SelectedText(), "7");
  EXPECT_EQ(dlg.List(IDC_STOP_BITS).SelectedText(), "2");
  EXPECT_EQ(dlg.List(IDC_STATION_ADDR).SelectedText(), "17");
  // 248 entries hold the stations 0 to 247, so an entry's index is also its address.
  EXPECT_EQ(dlg.List(IDC_STATION_ADDR).items.size(), 248u);
  // Stored adapter 2 is past the end of a list with indexes 0 and 1, so the first one is selected.
  EXPECT_EQ(dlg.List(IDC_NET_INTERFACE).selection, 0);
  EXPECT_EQ(dlg.InterfaceLabel(), "IP : 10.0.0.5");
  EXPECT_EQ(dlg.List(IDC_DRIVER).items, (std::vector<std::string>{"Driver1", "Driver2"}));
  EXPECT_EQ(dlg.List(IDC_DRIVER).SelectedText(), "Driver2");
  EXPECT_FALSE(dlg.List(IDC_DRIVER).visible);
}

// On a serial link the stored mode survives opening and OK, unlike the Ethernet case in the next
// test.
TEST(CommSettingOpen, KeepsTheStoredTransferModeAndAppliesTheEnableRule) {
  LinkSettings s;
  s.ModbusMode = 1;  // RTU on a serial link
  CCommSetDlg dlg(s, Environment());
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.List(IDC_TRANSFER_MODE).SelectedText(), "RTU");
  EXPECT_TRUE(dlg.IsEnabled(IDC_COM_PORT));
  EXPECT_FALSE(dlg.IsEnabled(IDC_IP_ADDRESS));
  EXPECT_FALSE(dlg.IsEnabled(IDC_IP_LIST));
  EXPECT_FALSE(dlg.IsEnabled(IDC_NET_INTERFACE));
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(s.ModbusMode, 1);
}

TEST(CommSettingOpen, EthernetOpensWithRTU) {
  LinkSettings s;
  s.CommType = kLinkEthernet;
  s.ModbusMode = 0;  // stored ASCII
  CCommSetDlg dlg(s, Environment());
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.List(IDC_TRANSFER_MODE).SelectedText(), "RTU");
  EXPECT_FALSE(dlg.IsEnabled(IDC_TRANSFER_MODE));
  // OK writes the mode shown, so the stored 0 is replaced by 1 without the user touching the list.
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(s.ModbusMode, 1);
}

// The type change moves only the mode: 7 data bits, odd parity and 2 stop bits stay, although
// choosing RTU by hand would set 8, even and 1.
TEST(CommSettingRules, TypeChangeSetsModeButNotTheFormat) {
  LinkSettings s;
  s.DataLen = 7;
  s.Parity = 1;
  s.StopBits = 2;
  CCommSetDlg dlg(s, Environment());
  dlg.OnInitDialog();
  dlg.OnSelchangeCommType(kLinkEthernet);
  EXPECT_EQ(dlg.List(IDC_TRANSFER_MODE).SelectedText(), "RTU");
  EXPECT_EQ(dlg.List(IDC_DATA_LEN).SelectedText(), "7");
  EXPECT_EQ(dlg.List(IDC_PARITY).SelectedText(), "Odd");
  EXPECT_EQ(dlg.List(IDC_STOP_BITS).SelectedText(), "2");
  for (int id : {IDC_COM_PORT, IDC_BAUD_RATE, IDC_DATA_LEN, IDC_PARITY, IDC_STOP_BITS,
                 IDC_STATION_ADDR, IDC_TRANSFER_MODE, IDC_DRIVER}) {
    // The id is printed on failure, since the loop would otherwise not tell which control was
    // still enabled.
    EXPECT_FALSE(dlg.IsEnabled(id)) << id;
  }
  EXPECT_TRUE(dlg.IsEnabled(IDC_IP_ADDRESS));
  dlg.OnSelchangeCommType(kLinkSerial);
  EXPECT_EQ(dlg.List(IDC_TRANSFER_MODE).SelectedText(), "ASCII");
}

TEST(CommSettingRules, TransferModeAndDefaultSetTheFormat) {
  LinkSettings s;
  s.Parity = 0;
  s.StopBits = 2;
  s.BaudRate = 38400;
  CCommSetDlg dlg(s, Environment());
  dlg.OnInitDialog();
  // Mode 1 is RTU. It sets 8, even and 1 but leaves the baud rate at 38400; only OnDefault brings
  // that back to 9600.
  dlg.OnSelchangeTransferMode(1);
  EXPECT_EQ(dlg.List(IDC_DATA_LEN).SelectedText(), "8");
  EXPECT_EQ(dlg.List(IDC_PARITY).SelectedText(), "Even");
  EXPECT_EQ(dlg.List(IDC_STOP_BITS).SelectedText(), "1");
  EXPECT_EQ(dlg.List(IDC_BAUD_RATE).SelectedText(), "38400");
  dlg.OnDefault();
  EXPECT_EQ(dlg.List(IDC_BAUD_RATE).SelectedText(), "9600");
  EXPECT_EQ(dlg.List(IDC_DATA_LEN).SelectedText(), "7");
  EXPECT_EQ(dlg.List(IDC_TRANSFER_MODE).SelectedText(), "ASCII");
}

TEST(CommSettingOk, WritesEveryField) {
  LinkSettings s;
  CCommSetDlg dlg(s, Environment());
  dlg.OnInitDialog();
  dlg.OnSelchangeCommType(kLinkEthernet);
  dlg.OnSelchangeNetInterface(1);
  EXPECT_EQ(dlg.InterfaceLabel(), "IP : 192.168.1.7");
  dlg.OnIPFieldChanged(0xC0A80105);
  // Entry 1 is Driver2 in the dialog's order, so its id 20, interface 1 and port 6 are expected in
  // the record.
  dlg.OnSelect(IDC_DRIVER, 1);
  // Entry 1 of the sorted ports is COM12, hence the expected port number 12 and not 3.
  dlg.OnSelect(IDC_COM_PORT, 1);
  dlg.OnSelect(IDC_STATION_ADDR, 5);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(s.CommType, kLinkEthernet);
  EXPECT_EQ(s.ModbusMode, 1);
  EXPECT_EQ(s.ComPortNum, 12);
  EXPECT_EQ(s.StationAddr, 5);
  EXPECT_EQ(s.IPAddress, 0xC0A80105u);
  EXPECT_EQ(s.NetInterface, 1);
  EXPECT_EQ(s.HostIPAddr, 0xC0A80107u);
  EXPECT_EQ(s.TalvexDrv, 2);
  EXPECT_EQ(s.TalvexDrvID, 20);
  EXPECT_EQ(s.TalvexInter, 1);
  EXPECT_EQ(s.TalvexCOM, 6);
}

// Without an adapter OK still succeeds on the initial link type and fails once Ethernet is chosen.
TEST(CommSettingOk, AdapterNeededOnlyForEthernet) {
  LinkSettings s;
  CCommSetDlg dlg(s, Environment({}));
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.OnOK());
  dlg.OnSelchangeCommType(kLinkEthernet);
  EXPECT_FALSE(dlg.OnOK());
}

// A list with no selection must not write to the record, or OK would replace settings the user
// could not even see.
TEST(CommSettingOk, EmptyListsAndUnknownTypeKeepThePreviousValues) {
  LinkSettings s;
  s.CommType = kLinkManager;
  s.ComPortNum = 4;
  s.TalvexDrv = 3;
  s.TalvexDrvID = 33;
  // Outside 0 to 247, so no station entry matches; the 300 must still be there after OK.
  s.StationAddr = 300;
  CommSetEnvironment env = Environment();
  env.comPorts.clear();
  env.drivers = CTalvex{};
  CCommSetDlg dlg(s, std::move(env));
  dlg.OnInitDialog();
  // The manager link has no entry in the type list, so nothing is selected.
  EXPECT_EQ(dlg.List(IDC_COMM_TYPE).selection, -1);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(s.CommType, kLinkManager);
  EXPECT_EQ(s.ComPortNum, 4);
  EXPECT_EQ(s.TalvexDrv, 3);
  EXPECT_EQ(s.TalvexDrvID, 33);
  EXPECT_EQ(s.StationAddr, 300);
}

TEST(CommSettingCancel, RestoresTheAddressTheIPListChose) {
  LinkSettings s;
  s.CommType = kLinkEthernet;
  s.IPAddress = 0x0A000001;
  const LinkSettings before = s;
  CCommSetDlg dlg(s, Environment());
  dlg.OnInitDialog();
  dlg.OnIPListChosen(0xC0A80105);
  EXPECT_EQ(dlg.IPAddress(), 0xC0A80105u);
  // The chosen address reaches the record at once, before OK, which is why Cancel has to put the
  // old one back.
  EXPECT_EQ(s.IPAddress, 0xC0A80105u);
  dlg.OnCancel();
  // Compares the whole record, so a change left in another field fails as well.
  EXPECT_EQ(s, before);
}

// On a tool start the address handed over in the environment is shown in place of the stored
// 0x0A000001.
TEST(CommSettingOpen, ToolStartShowsTheLibraryAddress) {
  LinkSettings s;
  s.IPAddress = 0x0A000001;
  CommSetEnvironment env = Environment();
  env.toolStart = true;
  env.toolStartRemoteIp = 0xC0A80109;
  CCommSetDlg dlg(s, std::move(env));
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.IPAddress(), 0xC0A80109u);
}

}  // namespace
}  // namespace qrv::host
