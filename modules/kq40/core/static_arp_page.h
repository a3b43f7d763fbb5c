// The "Static ARP Table" page: block 5 holds whether the device uses its
// fixed ARP table and eight pairs of IP and MAC address. A row's bit goes up
// when its IP changes or its MAC field is entered; the enable bit when the
// box is clicked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace kq40 {

class CStaticARPDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 607;
  static constexpr std::uint16_t kBlock = 5;
  static constexpr int kRows = 8;
  enum ControlId : int {
    IDC_ENABLE = 1250,
    IDC_IP1 = 1251,   // 1251-1258: row k at 1250 + k
    IDC_MAC1 = 1259,  // 1259-1266: row k at 1258 + k
  };
  // Block 5 layout.
  static constexpr std::size_t kEnableOffset = 4;
  static constexpr std::size_t kIpOffset = 8;
  static constexpr std::size_t kMacOffset = 40;
  static constexpr std::uint32_t kEnableBit = 0x80000000;
  static constexpr std::uint32_t kAllFields = 0xFF800000;
  // Row k (1-8) has bit 31 - k.
  static constexpr std::uint32_t RowBit(int k) { return 0x80000000u >> k; }

  CStaticARPDlg();

  // Change handlers; rows are numbered 1-8.
  void OnEnableClicked();
  void OnIpChanged(int row);
  // Entering a MAC field counts as changing it.
  void OnMacSetFocus(int row);
  // A MAC of other than twelve digits is refused (936) and the row's
  // stored address comes back.
  void OnMacKillFocus(int row);

  void UpdateEnableControls();

  // Six bytes from twelve hex digits, two per byte; other characters are
  // skipped, missing ones count as nothing.
  static std::array<std::uint8_t, 6> ParseMacText(const std::string& text);

  // The exchanged values: the check box, the IP controls (first octet in
  // the top byte) and the MAC edits' texts.
  bool m_enable = false;
  std::array<std::uint32_t, kRows> m_ip{};
  std::array<std::string, kRows> m_mac{};

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  static bool IsWholeMac(const std::string& text);
  std::string StoredMacText(int row) const;
};

}  // namespace kq40
