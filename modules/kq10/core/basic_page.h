// KQ-10's "Basic" page: the module name and IPv4 settings of block 0 (the
// framework's network half: an IP configuration change marks the addresses
// too, values equal to the device's drop their bits, Refresh reads block 0
// once) and the timers of block 0x21, each checked on leaving its edit and
// again on Apply; the loss-of-communication choice from firmware 1.06.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/core/pages/network_fields_page.h"

namespace kq10 {

class CBasicDlg : public fw::NetworkFieldsPage<fw::SettingsPage> {
 public:
  static constexpr int kDialogId = 601;
  // The network controls are the framework's (fw::NetworkFields).
  enum ControlId : int {
    IDC_DELAY = 1064,
    IDC_KEEP_ALIVE = 1065,
    IDC_LOSS_COMM_LABEL = 1066,
    IDC_LOSS_COMM = 1067,
    IDC_TIMEOUT = 1068,
  };
  enum PageBlockIndex : std::size_t { kBlock0 = 0, kTimers = 1 };
  // Block 0x21's bits.
  static constexpr std::uint32_t kKeepAliveBit = 0x80000000, kTimeoutBit = 0x40000000,
                                 kDelayBit = 0x20000000, kLossCommBit = 0x10000000;
  static constexpr fw::IntRange kKeepAliveRange{5, 65535}, kTimeoutRange{5, 65535},
                                kDelayRange{0, 65535};
  static constexpr int kNameMaxChars = 31;
  enum IpConfig : int { kStatic = 0, kDhcp = 1 };

  CBasicDlg();

  void UpdateIPConfigControls();

  // Change handlers beside the network ones.
  void OnIpConfigChanged() override;
  void OnKeepAliveChanged() { OnFieldChanged(kTimers, kKeepAliveBit); }
  void OnTimeoutChanged() { OnFieldChanged(kTimers, kTimeoutBit); }
  void OnDelayChanged() { OnFieldChanged(kTimers, kDelayBit); }
  void OnLossCommChanged() { OnFieldChanged(kTimers, kLossCommBit); }
  // Leaving a timer edit: a value out of its range is told (854) and the
  // device's value put back. False when it was refused.
  bool OnKillfocusTimer(int controlId);

  // The exchanged values beside the network ones.
  std::string m_keepAlive, m_timeout, m_delay;
  int m_lossComm = -1;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
  bool RefusesInvalidValues() const override { return true; }
  void OnDeviceLinkFailed() override;

 private:
  struct Timer {
    std::string CBasicDlg::*text;
    fw::IntRange range;
    std::size_t offset;
  };
  static const Timer* TimerOf(int controlId);
  bool CheckTimer(const Timer& timer);
};

}  // namespace kq10
