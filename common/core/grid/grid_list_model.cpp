/*
 * Keeps the columns, rows, cells and selection of a list, and carries out the user's clicks,
 * choices and edits on them. Setters reach a cell through MutableCell, which refuses bad
 * positions, and readers through Cell, which answers with a shared empty cell instead. Changes to
 * columns, rows and cells call Changed() once they have taken effect; the selection calls do not.
 * User actions store the new value first and then call the owner's handler, if one is set.
 * m_selected holds one flag per row and has to grow and shrink together with m_rows.
 */
#include "common/core/grid/grid_list_model.h"

#include <algorithm>

namespace qrv::grid {
namespace {
const std::string kNoText;
// Cell returns a reference, so it needs an object that outlives the call for positions without a
// cell. Its address also marks "no cell" for GetItemText.
const ListCell kNoCell;
}  // namespace

int ListModel::InsertColumn(int column, const std::string& text, Align align, int width) {
  // An index out of range is moved to the nearest end, so a large one appends. The return value
  // tells the caller where the column really went.
  column = std::clamp(column, 0, ColumnCount());
  m_columns.insert(m_columns.begin() + column, ListColumn{text, width, align});
  for (ListRow& row : m_rows) {
    // Rows may hold fewer cells than there are columns. One that ends before the new column has
    // nothing to shift and is left short.
    if (static_cast<int>(row.cells.size()) > column) row.cells.insert(row.cells.begin() + column, ListCell{});
  }
  Changed();
  return column;
}

void ListModel::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= ColumnCount()) return;
  m_columns[column].width = width;
  Changed();
}

void ListModel::SetColumnFit(int column, bool fitsCells, bool givesWay) {
  if (column < 0 || column >= ColumnCount()) return;
  m_columns[column].fitsCells = fitsCells;
  m_columns[column].givesWay = givesWay;
  Changed();
}

void ListModel::SetItemColor(int column, Colour colour) {
  if (column < 0 || column >= ColumnCount()) return;
  m_columns[column].headerColour = colour;
  Changed();
}

void ListModel::SetHeaderCheckbox(int column, int state) {
  if (column < 0 || column >= ColumnCount()) return;
  m_columns[column].headerCheck = state;
  Changed();
}

int ListModel::GetHeaderCheckedState(int column) const {
  return column < 0 || column >= ColumnCount() ? -1 : m_columns[column].headerCheck;
}

int ListModel::InsertItem(int row, const std::string& text) {
  row = std::clamp(row, 0, GetItemCount());
  ListRow r;
  // At least one cell even when no column exists yet, because the text goes into cell 0.
  r.cells.resize(std::max(1, ColumnCount()));
  r.cells[0].text = text;
  m_rows.insert(m_rows.begin() + row, std::move(r));
  // Keeps the flags in step with the rows: with row 1 selected, inserting at 1 moves the selection
  // to row 2 along with its row.
  m_selected.insert(m_selected.begin() + row, false);
  Changed();
  return row;
}

void ListModel::DeleteAllItems() {
  m_rows.clear();
  m_selected.clear();
  m_visibleRow = -1;
  Changed();
}

bool ListModel::DeleteItem(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  m_rows.erase(m_rows.begin() + row);
  // The flag goes with its row, so the rows below keep their own selection.
  m_selected.erase(m_selected.begin() + row);
  Changed();
  return true;
}

// The pointer leads into the row's vector, so it must not be used after rows or cells have been
// added or removed. Column 0 is allowed without any columns, to match the one cell that InsertItem
// makes.
ListCell* ListModel::MutableCell(int row, int column) {
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= std::max(1, ColumnCount())) return nullptr;
  auto& cells = m_rows[row].cells;
  // Short rows grow only when a cell is asked for here, and the cells in between are default ones.
  if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
  return &cells[column];
}

const ListCell& ListModel::Cell(int row, int column) const {
  if (row < 0 || row >= GetItemCount() || column < 0) return kNoCell;
  const auto& cells = m_rows[row].cells;
  return column < static_cast<int>(cells.size()) ? cells[column] : kNoCell;
}

bool ListModel::SetCell(int row, int column, ListCell cell) {
  ListCell* target = MutableCell(row, column);
  if (!target) return false;
  *target = std::move(cell);
  Changed();
  return true;
}

bool ListModel::SetItemText(int row, int column, const std::string& text) {
  ListCell* cell = MutableCell(row, column);
  if (!cell) return false;
  cell->text = text;
  Changed();
  return true;
}

bool ListModel::SetItemText(int row, int column, const std::string& text, Colour textColour, Colour backColour) {
  ListCell* cell = MutableCell(row, column);
  if (!cell) return false;
  cell->text = text;
  cell->textColour = textColour;
  cell->backColour = backColour;
  Changed();
  return true;
}

const std::string& ListModel::GetItemText(int row, int column) const {
  const ListCell& cell = Cell(row, column);
  return &cell == &kNoCell ? kNoText : cell.text;
}

// The image belongs to the row, so the column is not used.
bool ListModel::SetItemImage(int row, int /*column*/, int image) {
  if (row < 0 || row >= GetItemCount()) return false;
  m_rows[row].image = image;
  Changed();
  return true;
}

int ListModel::GetItemImage(int row) const { return row < 0 || row >= GetItemCount() ? -1 : m_rows[row].image; }

bool ListModel::SetCheckbox(int row, int column, int state) {
  ListCell* cell = MutableCell(row, column);
  if (!cell) return false;
  cell->check = state;
  Changed();
  return true;
}

int ListModel::GetCheckedState(int row, int column) const { return Cell(row, column).check; }

bool ListModel::SetComboBox(int row, int column, std::vector<std::string> choices) {
  ListCell* cell = MutableCell(row, column);
  if (!cell) return false;
  cell->choices = std::move(choices);
  Changed();
  return true;
}

bool ListModel::SetEdit(int row, int column) {
  ListCell* cell = MutableCell(row, column);
  if (!cell) return false;
  cell->editable = true;
  Changed();
  return true;
}

void ListModel::UpdateSubItem(int /*row*/, int /*column*/) { Changed(); }

void ListModel::SetEmptyMessage(const std::string& text, Colour colour) {
  m_empty = text;
  m_emptyColour = colour;
  Changed();
}

void ListModel::SetSelected(int row, bool selected) {
  if (row < 0 || row >= GetItemCount()) return;
  // In single mode the other flags are cleared before the new one is set, so at most one row stays
  // selected by this call.
  if (selected && m_single) std::fill(m_selected.begin(), m_selected.end(), false);
  m_selected[row] = selected;
}

bool ListModel::IsSelected(int row) const { return row >= 0 && row < GetItemCount() && m_selected[row]; }

void ListModel::ClearSelection() { std::fill(m_selected.begin(), m_selected.end(), false); }

std::vector<int> ListModel::SelectedRows() const {
  std::vector<int> rows;
  for (int i = 0; i < GetItemCount(); ++i)
    if (m_selected[i]) rows.push_back(i);
  return rows;
}

int ListModel::GetSelectedCount() const {
  return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

// The lowest selected row when there are several, or -1 for none.
int ListModel::GetCurSel() const {
  auto it = std::find(m_selected.begin(), m_selected.end(), true);
  return it == m_selected.end() ? -1 : static_cast<int>(it - m_selected.begin());
}

// Row -1 stands for the header. A click there flips the header's box and gives its new state to
// each cell of the column that has a box (check of 0 or more), so mixed rows end up alike. The
// handler is called once with row -1, not for each row.
void ListModel::ClickCheckbox(int row, int column) {
  if (row == -1) {
    int state = GetHeaderCheckedState(column);
    // Also stops a column out of range, for which the state reads as -1, before m_columns is
    // indexed below.
    if (state < 0) return;
    state = state ? 0 : 1;
    m_columns[column].headerCheck = state;
    for (int r = 0; r < GetItemCount(); ++r) {
      ListCell* cell = MutableCell(r, column);
      if (cell && cell->check >= 0) cell->check = state;
    }
  } else {
    ListCell* cell = MutableCell(row, column);
    if (!cell || cell->check < 0) return;
    cell->check = cell->check ? 0 : 1;
  }
  Changed();
  if (onCheckbox) onCheckbox(row, column);
}

void ListModel::ChooseComboItem(int row, int column, int choice) {
  ListCell* cell = MutableCell(row, column);
  if (!cell || choice < 0 || choice >= static_cast<int>(cell->choices.size())) return;
  // A copy, since the handler below may change the cell or its choices while it still uses the
  // text.
  std::string text = cell->choices[choice];
  cell->text = text;
  Changed();
  if (onComboSelection) onComboSelection(row, column, text);
}

bool ListModel::EndEdit(int row, int column, const std::string& text) {
  ListCell* cell = MutableCell(row, column);
  if (!cell) return false;
  // Taken before the overwrite, so that a refused edit can be undone.
  const std::string before = cell->text;
  cell->text = text;
  // The new text is already in the cell when the handler runs, so the handler sees the model as
  // edited. Without a handler each edit is accepted.
  const bool accepted = !onEditEnd || onEditEnd(row, column, text);
  if (!accepted) {
    // The owner may have put a text of its own in; otherwise the old one.
    ListCell* now = MutableCell(row, column);
    // The cell is looked up again because the handler may have changed the rows and left the old
    // pointer invalid. If "5" was edited to "99" and refused, "5" comes back, but a "10" set by
    // the handler stays.
    if (now && now->text == text) now->text = before;
  }
  Changed();
  return accepted;
}

void ListModel::SetRedraw(bool on) {
  m_redraw = on;
  Changed();
}

}  // namespace qrv::grid
