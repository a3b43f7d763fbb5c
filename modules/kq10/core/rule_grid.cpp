/*
 * Sets up and drives the sixteen-row rule grids. The constructor sizes the grid and numbers the
 * rows, and the Make methods give whole columns their cell kind. SetColumnStyle stores the flag
 * that OnKeyDown and OnCharDown test before they act. A toggle by key or a started edit ends in
 * Notify, which carries the cell to the page.
 */
#include "modules/kq10/core/rule_grid.h"

namespace kq10 {

RuleGrid::RuleGrid(const std::vector<Column>& columns) {
  SetGridSize(static_cast<int>(columns.size()), kRows);
  headingHeight = 32;
  sideWidth = 23;
  for (int c = 0; c < Columns(); ++c) {
    SetHeading(c, {columns[c].heading});
    SetColumnWidth(c, columns[c].width);
  }
  for (int r = 0; r < kRows; ++r) SetSideText(r, std::to_string(r));
}

void RuleGrid::SetColumnStyle(bool editable) {
  m_editable = editable;
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Columns(); ++c) Cell(c, r).centred = true;
  Redraw();
}

bool RuleGrid::IsTicked(int column, int row) const {
  const int picture = Cell(column, row).picture;
  return picture == kTicked || picture == kTickedGrey;
}

void RuleGrid::MakeCheckColumn(int column) {
  for (int r = 0; r < Rows(); ++r) {
    Cell(column, r).kind = fw::CellKind::Check;
    SetPicture(column, r, kUnticked);
  }
}

void RuleGrid::MakeEditColumn(int column, const std::string& mask) {
  for (int r = 0; r < Rows(); ++r) {
    Cell(column, r).kind = fw::CellKind::Edit;
    Cell(column, r).mask = mask;
  }
}

void RuleGrid::MakeListColumn(int column, const std::vector<std::string>& items) {
  for (int r = 0; r < Rows(); ++r) {
    Cell(column, r).kind = fw::CellKind::DropList;
    Cell(column, r).options = items;
  }
}

void RuleGrid::SetPicture(int column, int row, int picture) {
  fw::GridCell& cell = Cell(column, row);
  cell.picture = picture;
  // Kept in step with the bitmap; IsTicked reads only the picture, so setting either one alone
  // would make them disagree.
  cell.checked = picture == kTicked || picture == kTickedGrey;
}

void RuleGrid::Toggle(int column, int row) {
  // Compares with 700 alone: a greyed tick (701) first becomes 700, and only the next toggle gives
  // 702.
  SetPicture(column, row, Picture(column, row) == kTicked ? kUnticked : kTicked);
}

void RuleGrid::MoveRight() {
  const int next = CurrentColumn() + 1 < Columns() ? CurrentColumn() + 1 : 0;
  GotoCell(next, CurrentRow());
}

void RuleGrid::OnKeyDown(int& key) {
  if (!Editable()) return;
  const int column = CurrentColumn(), row = CurrentRow();
  if (key == fw::kKeyTab) {
    MoveRight();
    // The caller's key is zeroed for a key handled here; other keys keep their value.
    key = 0;
  } else if ((key == fw::kKeySpace || key == fw::kKeyEnter) && KeyToggles(column, row)) {
    Toggle(column, row);
    // Runs before Redraw and Notify, so cells it changes are drawn and reported in their final
    // state.
    AfterKeyToggle(row);
    Redraw();
    Notify(column, row);
    key = 0;
  }
}

void RuleGrid::OnCharDown(int& character) {
  if (!Editable()) return;
  if (character == fw::kKeyTab) {
    MoveRight();
    return;
  }
  StartEdit(CurrentColumn(), CurrentRow(), character);
  Notify(CurrentColumn(), CurrentRow());
}

std::optional<fw::Rgb> RuleGrid::SideColour(int row) const {
  if (row == CurrentRow()) return fw::kRgbSideHighlight;
  return std::nullopt;
}

}  // namespace kq10
