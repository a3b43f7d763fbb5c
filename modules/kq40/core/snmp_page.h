// The "SNMP" page: block 43 holds whether the device's SNMP agent runs and
// four community strings with their access type. The page edits the first
// two communities; the other two go back as the device holds them. One mask
// bit stands for the whole page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace kq40 {

class CSNMPDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 655;
  static constexpr std::uint16_t kBlock = 43;
  static constexpr int kCommunities = 4;
  static constexpr int kEditedCommunities = 2;
  static constexpr int kMaxCommunityChars = 30;
  enum ControlId : int {
    IDC_ENABLE = 1600,
    IDC_COMMUNITY1 = 1601,  // 1601-1604, edits
    IDC_ACCESS1 = 1605,     // 1605-1608, drop-down lists
  };
  enum Access : int { kAccessGet = 0, kAccessGetSet = 1 };
  // Block 43 layout.
  static constexpr std::size_t kEnableOffset = 4;
  static constexpr std::size_t kAccessBitsOffset = 6;
  static constexpr std::size_t kCommunityOffset = 8;
  static constexpr std::size_t kCommunitySlot = 64;
  static constexpr std::size_t kCommunityField = 32;
  static constexpr std::uint32_t kPageBit = 0x80000000;

  CSNMPDlg();

  // Change handlers (k 0-based).
  void OnEnableClicked();
  void OnCommunityChanged(int k);
  void OnAccessChanged(int k);
  // An edit lost the focus, its text taken into m_community[k] by the
  // window: a text that is quite empty gets the device's community back,
  // with message 990.
  void OnCommunityKillFocus(int k);

  void UpdateEnableControls();
  // A community of blanks only fails with 990 and the page's copy goes
  // back to the node record's; the Apply stops with that edit focused.
  bool CheckCommunity(int k, std::string& text);

  // The exchanged values.
  bool m_enable = false;
  std::array<std::string, kCommunities> m_community;
  std::array<int, kCommunities> m_access{};  // Access, the list's selection

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  std::string RecordCommunity(int k) const;
};

// The text of community k (0-based) in block 43: the bytes before the first
// zero of its 32-byte field.
std::string CommunityOf(std::span<const std::uint8_t> block, int k);

}  // namespace kq40
