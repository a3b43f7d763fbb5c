// The older "Data Exchange" page of firmware before 2.00: block 3 holds an
// enable flag and four hosts, each a fixed communication address of the
// device paired with the IP address of the host that exchanges data with
// it. Only the flag and the host addresses are edited here; the
// communication addresses go back as they were read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace fw {

class CDataExchDlg : public SettingsPage {
 public:
  static constexpr int kDialogId = 604;
  static constexpr std::uint16_t kBlock = 3;
  static constexpr int kHosts = 4;
  enum ControlId : int {
    IDC_ENABLE = 1150,
    IDC_COMM_ADDRESS1 = 1151,  // 1151-1154, static texts
    IDC_HOST_IP1 = 1155,       // 1155-1158, IP address controls
  };
  // Block 3 layout.
  static constexpr std::size_t kEnableOffset = 4;
  static constexpr std::size_t kCommAddressOffset = 8;
  static constexpr std::size_t kHostIpOffset = 16;
  static constexpr std::uint32_t kEnableBit = 0x80000000;
  static constexpr std::uint32_t kAllFields = 0xF8000000;
  // Host k (0-based) has bit 30 - k.
  static constexpr std::uint32_t HostBit(int host) { return 0x40000000u >> host; }

  CDataExchDlg();

  // Change handlers.
  void OnEnableClicked();
  void OnHostIpChanged(int host);  // 0-based

  // The host IP controls follow the check box.
  void UpdateEnableControls();
  bool StoreToRecord() override;

  // The exchanged values: check box, the address texts as shown, and the
  // host addresses (first octet in the top byte).
  bool m_enable = false;
  std::array<std::string, kHosts> m_commAddress;
  std::array<std::uint32_t, kHosts> m_hostIp{};

 protected:
  void LoadValues(const NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
};

}  // namespace fw
