// The Counter tab of the Smart PLC page (block 0x24): sixteen counters, each
// a control word (bit 15 enabled, bit 14 counting down, bits 0-11 the RX
// contact it counts) and a signed bound. Bits 12-13 are not the tool's and
// go out as 0.
#pragma once

#include <cstdint>
#include <span>

#include "modules/kq10/core/rule_tab_page.h"

namespace kq10 {

inline constexpr std::uint16_t kCounterBlock = 0x24;
inline constexpr std::size_t kCounterBlockBytes = 80;

class MyCug4 : public RuleGrid {
 public:
  static constexpr int kMessage = 0x4CC;  // WM_COUNTER_GRID_CHANGED
  enum Column : int { kColEnable = 0, kColDirection, kColBound, kColSource, kColumns };
  static constexpr std::uint16_t kEnabled = 0x8000, kCountDown = 0x4000, kSourceBits = 0x0FFF;

  MyCug4();

  // Block 0x24 (payload with its mask) to the rows and back; Store writes
  // only the sixteen entries (offsets 4-67).
  void Load(std::span<const std::uint8_t> block);
  void Store(std::span<std::uint8_t> block) const;

 protected:
  void OnLClicked(int column, int row, bool down) override;
  bool KeyToggles(int column, int row) const override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;
};

class CCounterDlg : public GridTabPage<MyCug4> {
 public:
  static constexpr int kDialogId = 610;
  static constexpr int IDC_GRID = 1850;

  CCounterDlg();
};

}  // namespace kq10
