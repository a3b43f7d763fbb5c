// What the Smart PLC page's three grids (counters, timers, clock schedules)
// share: sixteen rows headed 0 to 15, a 32-pixel heading row, check cells
// drawn with the four check bitmaps, the current row's heading in silver,
// and Tab moving along the row.
#pragma once

#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace kq10 {

class RuleGrid : public fw::GridModel {
 public:
  static constexpr int kRows = 16;
  // Check bitmaps: ticked, ticked greyed, unticked, unticked greyed.
  static constexpr int kTicked = 700, kTickedGrey = 701, kUnticked = 702, kUntickedGrey = 703;
  static constexpr fw::Rgb kGreyText{0xAC, 0xA8, 0x99};

  // Centres every column and keeps the flag; while it is false the grid
  // ignores clicks and keys.
  void SetColumnStyle(bool editable);
  bool Editable() const { return m_editable; }

  // A check cell shows 700 or 701.
  bool IsTicked(int column, int row) const;
  int Picture(int column, int row) const { return Cell(column, row).picture; }

 protected:
  struct Column {
    std::string heading;
    int width;
  };
  explicit RuleGrid(const std::vector<Column>& columns);

  void MakeCheckColumn(int column);
  void MakeEditColumn(int column, const std::string& mask);
  void MakeListColumn(int column, const std::vector<std::string>& items);
  void SetPicture(int column, int row, int picture);
  // Ticked becomes unticked, any other bitmap ticked.
  void Toggle(int column, int row);
  // The current cell one column to the right, from the last to column 0.
  void MoveRight();

  std::optional<fw::Rgb> SideColour(int row) const override;

  // Tab moves along the row; Space or Enter toggles the current cell where
  // KeyToggles allows it; any other character starts an edit of the cell.
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  virtual bool KeyToggles(int column, int row) const = 0;
  // After a toggle by key, before the grid is redrawn.
  virtual void AfterKeyToggle(int /*row*/) {}

 private:
  bool m_editable = false;
};

}  // namespace kq10
