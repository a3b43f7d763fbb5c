// The family's "Basic" page: module name, IP configuration, address,
// netmask and gateway, and the keep-alive time, all in block 0. Each
// controller says whether BOOTP is offered besides Static and DHCP.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace ctl {

class CBasicDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 601;
  enum ControlId : int {
    IDC_NAME = 1050,
    IDC_LANGUAGE = 1051,
    IDC_IP_CONFIG = 1053,
    IDC_NETMASK = 1054,
    IDC_GATEWAY = 1055,
    IDC_IP = 1056,
    IDC_KEEP_ALIVE = 1057,
  };
  static constexpr std::uint32_t kNameBit = 0x80000000, kIpBit = 0x40000000,
                                 kNetmaskBit = 0x20000000, kGatewayBit = 0x10000000,
                                 kLanguageBit = 0x04000000, kIpConfigBit = 0x02000000,
                                 kKeepAliveBit = 0x00800000;
  static constexpr int kNameMaxChars = 31;
  static constexpr int kKeepAliveMin = 5, kKeepAliveMax = 65535;

  // ipConfigChoices: 3 (Static, DHCP, BOOTP) or 2 (Static, DHCP).
  explicit CBasicDlg(int ipConfigChoices = 3);

  int IpConfigChoices() const { return m_ipConfigChoices; }

  // Change handlers, one per control.
  void OnNameChanged() { OnFieldChanged(0, kNameBit); }
  void OnIpChanged() { OnFieldChanged(0, kIpBit); }
  void OnNetmaskChanged() { OnFieldChanged(0, kNetmaskBit); }
  void OnGatewayChanged() { OnFieldChanged(0, kGatewayBit); }
  void OnLanguageChanged() { OnFieldChanged(0, kLanguageBit); }
  void OnIpConfigChanged();
  void OnKeepAliveChanged() { OnFieldChanged(0, kKeepAliveBit); }

  // Static enables the three addresses; DHCP and BOOTP disable them.
  void UpdateIPConfigControls();

  // The exchanged values; addresses with the first octet in the top byte.
  std::string m_name;
  int m_ipConfig = 0;
  std::uint32_t m_ip = 0, m_netmask = 0, m_gateway = 0;
  std::string m_keepAlive;  // digits as typed

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  bool RefusesInvalidValues() const override { return true; }

 private:
  int m_ipConfigChoices;
};

}  // namespace ctl
