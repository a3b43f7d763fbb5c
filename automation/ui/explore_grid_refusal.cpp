#include "automation/ui/explore_grid_refusal.h"

#include "automation/core/refused_edit.h"
#include "automation/core/typed_input.h"
#include "common/ui/grid_list_adapter.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv::explore {
namespace {

// The grid could take an edit now: not going, shown, and editable.
bool StillEditable(wxGrid& grid) {
  return grid.IsShownOnScreen() && grid.IsEnabled() && grid.IsEditable() && !qrv::WindowOnItsWayOut(grid);
}

}  // namespace

void GridRefusalWatch::Committed(wxGrid& grid, int row, int column, std::string entered, std::string where) {
  if (dynamic_cast<qrv::grid::ListAdapter*>(&grid)) {
    m_state = State::Idle;
    return;
  }
  m_grid = &grid;
  m_row = row;
  m_column = column;
  m_entered = std::move(entered);
  m_where = std::move(where);
  m_boxShown = false;
  m_state = State::Committed;
}

void GridRefusalWatch::BoxShown() {
  if (m_state == State::Committed) m_boxShown = true;
}

std::string GridRefusalWatch::Check(bool boxUp) {
  if (m_state == State::Idle) return "";
  // The step after the commit: its keys have landed, and a refusal has
  // shown its box by now (from inside the commit).
  if (m_state == State::Committed) {
    m_state = m_boxShown ? State::Refused : State::Idle;
    if (m_state == State::Idle) return "";
  }
  // The grid opens its editor again once the box is gone, from its event
  // queue: judged at the check after, which the walk queues behind it.
  if (boxUp) return "";
  if (m_state == State::Refused) {
    m_state = State::Settling;
    return "";
  }
  m_state = State::Idle;
  wxGrid* grid = m_grid.get();
  if (!grid || !StillEditable(*grid) || m_row >= grid->GetNumberRows() || m_column >= grid->GetNumberCols())
    return "";
  RefusedEdit edit;
  edit.row = m_row;
  edit.column = m_column;
  edit.entered = m_entered;
  edit.editorOpen = grid->IsCellEditControlShown();
  edit.editorRow = grid->GetGridCursorRow();
  edit.editorColumn = grid->GetGridCursorCol();
  edit.shown = grid->GetCellValue(m_row, m_column).utf8_string();
  const std::string lost = RefusedEditLost(edit);
  if (lost.empty()) return "";
  return "refused grid edit lost: " + m_where + ": " + QuotedText(m_entered) +
         " typed and committed, a box came up, and the edit did not go on in its cell: " + lost;
}

}  // namespace qrv::explore
