// KQ-40's "Basic" page: the device's name and language, its IP configuration,
// the time server with time zone and daylight saving, and the second
// protocol (MELSEC or MODBUS TCP) with the MELSEC network and station
// numbers, mode and listen port. It writes blocks 0, 4 and two fields of
// block 45; which groups show depends on the firmware and the subtype.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/pages/settings_page.h"

namespace kq40 {

class CBasicDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 601;
  enum ControlId : int {
    IDC_NAME = 1050,
    IDC_LANGUAGE = 1051,
    IDC_ENABLE_MODBUS = 1052,
    IDC_TIME_SERVER = 1053,
    IDC_DAYLIGHT = 1054,
    IDC_TIME_SERVER_IP = 1055,
    IDC_TIME_ZONE = 1056,
    IDC_IP_CONFIG = 1058,
    IDC_NETMASK = 1059,
    IDC_GATEWAY = 1060,
    IDC_IP = 1061,
    IDC_PROTOCOL = 1063,
    IDC_NETWORK = 1159,
    IDC_STATION = 1160,
    IDC_MODE = 1164,
    IDC_LISTEN_PORT = 1166,
  };
  // The page's blocks, in the order they are written.
  enum PageBlockIndex : std::size_t { kBlock0 = 0, kBlock4 = 1, kBlock45 = 2 };
  // Block 0 bits.
  static constexpr std::uint32_t kNameBit = 0x80000000, kIpBit = 0x40000000,
                                 kNetmaskBit = 0x20000000, kGatewayBit = 0x10000000,
                                 kLanguageBit = 0x04000000, kIpConfigBit = 0x02000000,
                                 kProtocolBit = 0x01000000, kNetworkStationBit = 0x00800000;
  // Block 4 bits.
  static constexpr std::uint32_t kTimeServerBit = 0x80000000, kDaylightBit = 0x40000000,
                                 kTimeZoneBit = 0x20000000, kTimeServerIpBit = 0x10000000;
  // Block 45: listen port and mode.
  static constexpr std::uint32_t kListenPortModeBit = 0x40000000;

  enum Protocol : int { kMelsec = 0, kModbusTcp = 1 };
  enum IpConfig : int { kStatic = 0, kDhcp = 1 };
  static constexpr int kNameMaxChars = 31;
  static constexpr fw::IntRange kStationRange{1, 64}, kNetworkRange{1, 237},
      kListenPortRange{1024, 65535};

  CBasicDlg();

  // A compact device: the module's compact subtypes from their firmware on.
  bool IsCompactDevice() const;

  // Change handlers, one per control.
  void OnNameChanged() { OnFieldChanged(kBlock0, kNameBit); }
  void OnIpChanged() { OnFieldChanged(kBlock0, kIpBit); }
  void OnNetmaskChanged() { OnFieldChanged(kBlock0, kNetmaskBit); }
  void OnGatewayChanged() { OnFieldChanged(kBlock0, kGatewayBit); }
  void OnLanguageChanged() { OnFieldChanged(kBlock0, kLanguageBit); }
  void OnIpConfigChanged();
  void OnProtocolChanged();
  void OnEnableModbusClicked() { OnFieldChanged(kBlock0, kProtocolBit); }
  void OnNetworkStationChanged() { OnFieldChanged(kBlock0, kNetworkStationBit); }
  void OnTimeServerClicked();
  void OnDaylightClicked() { OnFieldChanged(kBlock4, kDaylightBit); }
  void OnTimeZoneChanged() { OnFieldChanged(kBlock4, kTimeZoneBit); }
  void OnTimeServerIpChanged() { OnFieldChanged(kBlock4, kTimeServerIpBit); }
  void OnListenPortOrModeChanged() { OnFieldChanged(kBlock45, kListenPortModeBit); }

  void UpdateFirmwareControls();
  void UpdateIPConfigControls();
  void UpdateTimeServerControls();
  void UpdateProtocolControls();

  // Whether a control (and its label) is shown; the groups by their flags.
  bool IsControlShown(int controlId) const;
  bool m_timeServerGroupShown = true;
  bool m_protocolGroupShown = true;
  std::string m_protocolGroupCaption = "Protocol Select";

  // The exchanged values. Addresses hold the first octet in the top byte.
  // Combo values are indexes as the device sent them: one outside the list
  // shows as no selection and goes back unchanged unless the user picks one.
  std::string m_name;
  int m_language = 0;
  int m_ipConfig = kStatic;
  std::uint32_t m_ip = 0, m_netmask = 0, m_gateway = 0;
  int m_protocol = kMelsec;
  bool m_enableModbus = false;
  int m_network = 1;
  int m_station = 1;
  int m_mode = 0;
  int m_listenPort = 1024;
  bool m_timeServer = false;
  bool m_daylight = false;
  int m_timeZone = 0;
  std::uint32_t m_timeServerIp = 0;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  void LoadDeviceValues(const fw::NodeRecord& node);
  void LoadCompactDefaults();
  void DropUnchangedIpConfig(const fw::NodeRecord& node);
  void ShowControl(int controlId, bool shown) { m_shown[controlId] = shown; }

  std::map<int, bool> m_shown;
};

}  // namespace kq40
