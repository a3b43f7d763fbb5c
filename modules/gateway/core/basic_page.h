// The gateway's "Basic" page: the name and IPv4 settings (block 0), the
// IPv6 address from firmware 1.55, and the serial side in block 11: the
// role of the gateway, which port speaks which protocol, that port's line
// format and speed, the Modbus station address and three timers.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/document/serial_word.h"
#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {
class SecuritySheet;
}

namespace gw {

// The timer limits differ between the variants; the page code is the same.
struct TimerRanges {
  fw::IntRange keepAlive, modbusTimeout, delay;
};
inline constexpr TimerRanges kKq30TimerRanges{{5, 60000}, {5, 60000}, {0, 60000}};
inline constexpr TimerRanges kKq31TimerRanges{{5, 65535}, {5, 65535}, {0, 65535}};

// How a variant's Basic page reacts beyond its timer ranges.
struct BasicRules {
  // A range label such as "(5 - 65535 s)" beside each timer edit.
  bool timerRangeLabels = false;
  // Choosing a User Define protocol leaves Mode as it was (else: RTU).
  bool userDefineKeepsMode = false;
  // Under "Serial Device Server" only "User Define COM1 (RS-232)" may stand:
  // COM2's User Define snaps back as the Modbus entries do.
  bool deviceServerCom1Only = false;
  // A refused Delay Time gets the focus as the other timers do.
  bool delayRefusalFocuses = true;
  // The EtherNet/IP gateway: a 64-byte block 0 without IPv6 whose word at
  // 60 is the application protocol (combo 1075, open to choice only for a
  // serial slave); no device-server role on any firmware; RTU means eight
  // data bits whatever the protocol; the sheet stays open after a COM1 Apply.
  bool applicationProtocol = false;
  // The string numbers of the page's own messages, where the variant has
  // them: the RS-232 notice, "Out of range", the station range.
  int rs232TextId = 0, outOfRangeId = 0, stationRangeId = 0;
};
inline constexpr BasicRules kKq32BasicRules{false, false, false, true, true, 850, 886, 942};
inline constexpr BasicRules kKq31BasicRules{true, true, true, false};

class CBasicDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 601;
  enum ControlId : int {
    IDC_NAME = 1050,
    IDC_MASTER_CONFIG = 1051,
    IDC_IP_CONFIG = 1058,
    IDC_NETMASK = 1059,
    IDC_GATEWAY = 1060,
    IDC_IP = 1061,
    IDC_REFRESH = 1062,
    IDC_COM_PROTOCOL = 1063,
    IDC_STATION = 1064,
    IDC_STATION_SPIN = 1065,
    IDC_MODE = 1066,
    IDC_BAUDRATE = 1067,
    IDC_DATA_LENGTH = 1069,
    IDC_PARITY = 1070,
    IDC_STOP_BITS = 1071,
    IDC_DELAY = 1072,
    IDC_KEEP_ALIVE = 1073,
    IDC_MODBUS_TIMEOUT = 1074,
    IDC_ENABLE_IPV6 = 1075,
    IDC_IPV6 = 1076,
    // Where the EtherNet/IP gateway has no IPv6 row.
    IDC_APP_PROTOCOL = 1075,
  };
  enum PageBlockIndex : std::size_t { kBlock0 = 0, kBlock11 = 1 };
  static constexpr std::uint32_t kNameBit = 0x80000000, kIpBit = 0x40000000,
                                 kNetmaskBit = 0x20000000, kGatewayBit = 0x10000000,
                                 kIpConfigBit = 0x02000000, kIpv6Bit = 0x00400000,
                                 kAppProtocolBit = 0x01000000;
  static constexpr std::uint32_t kSerialBit = 0x80000000;
  // What the IP configuration choice marks (Part of the block 0 refresh set).
  static constexpr std::uint32_t kIpConfigChoiceBits = 0x72000000;

  enum IpConfig : int { kStatic = 0, kDhcp = 1 };
  enum Mode : int { kAscii = 0, kRtu = 1 };
  enum MasterConfig : int { kSerialMaster = 0, kSerialSlaveChoice = 1, kDeviceServerChoice = 2 };
  static constexpr int kNoSelection = -1;
  // From 1.55 on: the device-server role and the IPv6 address.
  static constexpr int kLastPlainFirmware = 154;
  static constexpr fw::IntRange kStationRange{1, 247};
  static constexpr int kNameMaxChars = 31;
  // The baud rates of the codes 1-12 (index = code - 1).
  static constexpr int kBaudRates[] = {110,  150,  300,   600,   1200,  2400,
                                       4800, 9600, 19200, 38400, 57600, 115200};
  // The texts of the page's own messages.
  static constexpr const char* kDeviceServerText = "Serial Device Server";
  static constexpr const char* kDualModeModbusText =
      "Master Configuration : [Dual Mode] does not support MODBUS protocol";
  static constexpr const char* kRs232Text =
      "RS-232 is specified by COM Protocol and will be invalid for configuration.\n"
      "Future modification can be done only by Ethernet.";
  static constexpr const char* kDualModeCom2Text =
      "Master Configuration : [Dual Mode] does not support User Define COM2 (RS-485)";
  static constexpr const char* kStationRangeText = "Station range in [1-247]";
  static constexpr const char* kOutOfRangeText = "Out of range";
  static constexpr int IDS_DEVICE_SERVER = 996;

  explicit CBasicDlg(TimerRanges ranges = kKq30TimerRanges, BasicRules rules = {});
  const TimerRanges& Ranges() const { return m_ranges; }
  const BasicRules& Rules() const { return m_rules; }

  // The window's sheet: closing it after a COM1 write over a serial line,
  // and the focus on a refused timer edit.
  void SetSheet(fw::SecuritySheet* sheet) { m_sheet = sheet; }

  bool OnApply() override;
  // The device-server role and the IPv6 row: from 1.55 on, never on the
  // EtherNet/IP gateway.
  bool IsAboveFirmware154() const {
    return !m_rules.applicationProtocol && FirmwareNumber() > kLastPlainFirmware;
  }
  // The Master Configuration items for the node's firmware.
  int MasterConfigItems() const { return IsAboveFirmware154() ? 3 : 2; }
  // "Modbus/TCP" (0) or "EtherNet/IP" (1): the combo of the block 0 word at 60, less one.
  static constexpr const char* kAppProtocols[] = {"Modbus/TCP", "EtherNet/IP"};

  void UpdateEnableControls();
  void UpdateIPConfigControls();

  // Change handlers.
  void OnNameChanged() { OnFieldChanged(kBlock0, kNameBit); }
  void OnIpConfigChanged();
  void OnIpChanged() { OnFieldChanged(kBlock0, kIpBit); }
  void OnNetmaskChanged() { OnFieldChanged(kBlock0, kNetmaskBit); }
  void OnGatewayChanged() { OnFieldChanged(kBlock0, kGatewayBit); }
  void OnEnableIpv6Clicked();
  void OnIpv6Changed() { OnFieldChanged(kBlock0, kIpv6Bit); }
  void OnSelchangeMasterConfig();
  void OnSelchangeComProtocol();
  void OnSelchangeMode();
  void OnSelchangeAppProtocol() { OnFieldChanged(kBlock0, kAppProtocolBit); }
  void OnSerialFieldChanged() { OnFieldChanged(kBlock11, kSerialBit); }
  void OnKillfocusStation();
  void OnRefresh();

  // The exchanged values. Combo values are indexes; kNoSelection shows none.
  std::string m_name;
  int m_ipConfig = kStatic;
  std::uint32_t m_ip = 0, m_netmask = 0, m_gateway = 0;
  bool m_enableIpv6 = false;
  std::string m_ipv6;  // "####:####:...", eight groups
  int m_appProtocol = 0;  // the EtherNet/IP gateway's combo; a stored 0 shows none
  int m_masterConfig = kSerialMaster;
  int m_protocol = fw::kProtocolModbusCom1;
  int m_mode = kAscii;
  int m_dataLength = 1;  // 0 "7", 1 "8"
  int m_parity = fw::kParityNone;
  int m_stopBits = 0;  // 0 "1", 1 "2"
  int m_baud = kNoSelection;
  std::string m_station, m_keepAlive, m_delay, m_modbusTimeout;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  bool RefusesInvalidValues() const override { return true; }
  void OnDeviceLinkFailed() override { Message(fw::IDS_COMM_ERROR); }

 private:
  bool ModbusProtocol() const { return m_protocol == fw::kProtocolModbusCom1 || m_protocol == fw::kProtocolModbusCom2; }
  // Whether RTU holds Data Length at "8": for Modbus, or always on the
  // EtherNet/IP gateway.
  bool RtuFixesDataLength() const { return ModbusProtocol() || m_rules.applicationProtocol; }
  bool ProtocolOnCom1() const {
    return m_protocol == fw::kProtocolModbusCom1 || m_protocol == fw::kProtocolUserDefineCom1;
  }
  void ApplyModeRule();
  void ApplyProtocolRule();
  // The node's baud code of the port the protocol names, as a combo index.
  int StoredBaudIndex() const;
  bool CheckTimer(std::string& text, fw::IntRange range, std::size_t offset, int controlId);
  void StoreNetwork(std::span<std::uint8_t> block);
  void StoreSerial(std::span<std::uint8_t> block);
  std::uint16_t ComposeSerialWord(std::uint16_t stored) const;

  TimerRanges m_ranges;
  BasicRules m_rules;
  fw::SecuritySheet* m_sheet = nullptr;
};

}  // namespace gw
