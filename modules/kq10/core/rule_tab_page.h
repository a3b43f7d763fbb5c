// A tab of the Smart PLC page that edits one block through one grid
// (counters, timers, clock schedules): any grid notice sets bit 31 of the
// block's mask and marks the Smart PLC page; Apply writes the block only
// when the mask is set. A link that does not open or a failed write keeps
// the grid's edits and the tab modified, so a second Apply can send them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <functional>
#include <string>

#include "modules/framework/core/document/node_record.h"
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

// A tab whose block is its grid's: the grid loads from the node's copy and
// stores into a cleared block, so bytes the grid does not own go out as 0.
template <typename GridType>
class GridTabPage : public RuleTabPage {
 public:
  bool OnInitDialog() override {
    m_grid.SetColumnStyle(true);
    PrepareRows(m_grid);
    LoadFromRecord();
    return true;
  }
  GridType& Grid() { return m_grid; }

 protected:
  GridTabPage(int dialogId, std::string caption, std::uint16_t block)
      : RuleTabPage(dialogId, std::move(caption), block), m_block(block) {
    WireGrid(m_grid, GridType::kMessage);
  }
  // Before the first load (the clock grid greys its rows).
  virtual void PrepareRows(GridType&) {}
  void LoadValues(const fw::NodeRecord& node) override { m_grid.Load(node.Block(m_block)); }
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override {
    if (id != m_block) return;
    std::fill(block.begin(), block.end(), 0);
    m_grid.Store(block);
  }

 private:
  std::uint16_t m_block;
  GridType m_grid;
};

}  // namespace kq10
