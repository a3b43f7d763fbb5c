// A tab of the Smart PLC page that edits one block through one grid
// (counters, timers, clock schedules): any grid notice sets bit 31 of the
// block's mask and marks the Smart PLC page; Apply writes the block only
// when the mask is set. A link that does not open or a failed write keeps
// the grid's edits and the tab modified, so a second Apply can send them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq10/core/rule_grid.h"

namespace kq10 {

class RuleTabPage : public fw::SettingsPage {
 public:
  static constexpr std::uint32_t kChanged = 0x80000000;

  // Told of every change (the Smart PLC page marks itself modified).
  std::function<void()> notifyHost;

  // The grid's message (column, row).
  void OnGridChanged(int column, int row);
  std::uint32_t ChangeMask() const { return Mask(0); }

 protected:
  RuleTabPage(int dialogId, std::string caption, std::uint16_t block);
  // Hooks the grid's notices to OnGridChanged.
  void WireGrid(RuleGrid& grid, int message);

  bool KeepsEditsAfterFailedWrite() const override { return true; }
  void OnDeviceLinkFailed() override;
};

}  // namespace kq10
