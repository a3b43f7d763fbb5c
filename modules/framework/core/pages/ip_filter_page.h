// The "IP Filter" page: a switch that lets only listed hosts reach the
// device, and eight entries of address and subnet netmask, all in block 6.
// With the switch off the entries are greyed but still loaded and written.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace fw {

class CIPFilterDlg : public SettingsPage {
 public:
  static constexpr int kDialogId = 605;
  static constexpr int kEntries = 8;
  enum ControlId : int {
    IDC_ENABLE_FILTER = 1200,
    IDC_FIRST_ADDRESS = 1201,  // entries 1-8: 1201-1208
    IDC_FIRST_NETMASK = 1209,  // entries 1-8: 1209-1216
  };
  static constexpr std::uint16_t kBlock = 6;
  static constexpr std::uint32_t kEnableBit = 0x80000000;
  static constexpr std::uint32_t kAllFields = 0xFF800000;
  // Entry n (1-8) has one bit for its address and netmask together.
  static constexpr std::uint32_t EntryBit(int n) { return 0x40000000u >> (n - 1); }
  static constexpr int AddressControl(int n) { return IDC_FIRST_ADDRESS + n - 1; }
  static constexpr int NetmaskControl(int n) { return IDC_FIRST_NETMASK + n - 1; }

  // A module family may build the page under its own dialog id.
  explicit CIPFilterDlg(int dialogId = kDialogId);

  void EnableFilterControls();
  // Change handlers.
  void OnEnableClicked();
  void OnEntryChanged(int n);  // n: 1-8

  // How the window lays the entries out: a module family may name the
  // columns its own way, show fewer entries (the others are kept hidden and
  // go back as read) and put a note under the last one shown.
  std::string m_firstColumnTitle = "IP Address";
  std::string m_secondColumnTitle = "Subnet Netmask";
  int m_shownEntries = kEntries;
  std::string m_note;

  // The exchanged values; addresses with the first octet in the top byte.
  bool m_enable = false;
  std::array<std::uint32_t, kEntries> m_address{};
  std::array<std::uint32_t, kEntries> m_netmask{};

 protected:
  void LoadValues(const NodeRecord& node) override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;
};

}  // namespace fw
