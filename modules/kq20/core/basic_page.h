// KQ-20's "Basic": the card's name and IPv4 settings of block 0 on the
// framework's network half (values equal to the card's drop their
// bits), an IP configuration change that carries the three addresses with
// it, and the keep-alive time and loss-of-connection handling of block 0x0B.
// A network change is confirmed first; after a tool start the host's link
// follows the card to its new address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/core/pages/network_fields_page.h"
#include "modules/kq20/core/card_page.h"

namespace kq20 {

class CBasicDlg : public fw::NetworkFieldsPage<CardPage<fw::SettingsPage>> {
 public:
  static constexpr int kDialogId = 601;
  // The network controls are the framework's (fw::NetworkFields).
  enum ControlId : int {
    IDC_KEEP_ALIVE = 1063,
    IDC_EXCEPTION_GROUP = 1064,
    IDC_LOSS_CONN_LABEL = 1065,
    IDC_LOSS_CONN = 1066,
  };
  enum PageBlockIndex : std::size_t { kBlock0 = 0, kCard = 1 };
  static constexpr std::uint32_t kNameBit = 0x80000000, kIpBit = 0x40000000,
                                 kNetmaskBit = 0x20000000, kGatewayBit = 0x10000000,
                                 kIpConfigBit = 0x02000000, kNetworkBits = 0x72000000;
  static constexpr std::uint32_t kKeepAliveBit = 0x80000000;  // keep-alive or loss handling
  static constexpr int kNameMaxChars = 30, kKeepAliveMaxChars = 5;
  static constexpr int kKeepAliveMin = 10, kKeepAliveMax = 65535;
  enum IpConfig : int { kStatic = 0, kDhcp = 1, kBootp = 2 };

  CBasicDlg();

  bool OnInitDialog() override;
  bool OnApply() override;
  bool CheckBeforeApply() override {
    return UpdateData(true) && ValidateKeepAlive() && fw::SettingsPage::CheckBeforeApply();
  }

  // "Static", "DHCP" and, above firmware 1.05, "BOOTP".
  const std::vector<std::string>& IpConfigItems() const { return m_ipConfigItems; }
  void UpdateIPConfigControls();

  // Change handlers beside the network ones (Refresh also shows the address
  // a BOOTP server gave).
  void OnIpConfigChanged() override;
  void OnKeepAliveChanged() { OnFieldChanged(kCard, kKeepAliveBit); }
  void OnLossConnChanged() { OnFieldChanged(kCard, kKeepAliveBit); }
  // Leaving the keep-alive edit, and first thing on Apply: outside 10-65535
  // the card's value comes back with 888. False when refused.
  bool ValidateKeepAlive();

  // The exchanged values beside the network ones.
  std::string m_keepAlive;
  int m_lossConn = 0;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  void OnDeviceLinkFailed() override;
  // Apply stops on any value it cannot store.
  bool RefusesInvalidValues() const override { return true; }

 private:
  std::vector<std::string> m_ipConfigItems{"Static", "DHCP"};
};

}  // namespace kq20
