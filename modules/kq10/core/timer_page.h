// The Timer tab of the Smart PLC page (block 0x25): sixteen timers, each a
// control word (bit 15 enabled, bits 13-14 the tick base, bit 12 set when
// the timer is not cyclic, bit 9 reset on STOP -> RUN) and a timeout bound
// counted in ticks. Tick base 3 names no base: its cell shows nothing and
// goes back as 10 ms unless one is picked.
#pragma once

#include <cstdint>
#include <span>

#include "modules/kq10/core/rule_tab_page.h"

namespace kq10 {

inline constexpr std::uint16_t kTimerRuleBlock = 0x25;
inline constexpr std::size_t kTimerRuleBlockBytes = 80;

class MyCug5 : public RuleGrid {
 public:
  static constexpr int kMessage = 0x4CD;  // WM_TIMER_GRID_CHANGED
  enum Column : int { kColEnable = 0, kColCyclic, kColReset, kColBound, kColTick, kColumns };
  static constexpr std::uint16_t kEnabled = 0x8000, kTick100ms = 0x2000, kTick1s = 0x4000,
                                 kNotCyclic = 0x1000, kResetOnRun = 0x0200;

  MyCug5();

  void Load(std::span<const std::uint8_t> block);
  void Store(std::span<std::uint8_t> block) const;

 protected:
  void OnLClicked(int column, int row, bool down) override;
  bool KeyToggles(int column, int row) const override;
  bool OnEditStart(int column, int row) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  bool OnDropListChanged(int column, int row, const std::string& text) override;

 private:
  static bool CheckColumn(int column) { return column <= kColReset; }
};

class CTimerDlg : public GridTabPage<MyCug5> {
 public:
  static constexpr int kDialogId = 611;
  static constexpr int IDC_GRID = 1900;

  CTimerDlg();
};

}  // namespace kq10
