// The grid layer's list of whole rows, without a toolkit: columns (header
// text, width, alignment, header colour, header check box), rows (an image,
// per-cell text with text and background colour, and the cell kinds of the
// grid layer: check boxes, drop-down choices, editable text), an empty-list
// text and the row selection. The window side (ListAdapter) draws it and
// reports clicks back. Colours are 0xBBGGRR values as colour tables give them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"

namespace qrv::grid {

using Colour = std::uint32_t;
constexpr Colour kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr Rgb ToRgb(Colour c) {
  return Rgb{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
             static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

enum class Align { Left, Centre, Right };

// The Delete key as a list window reports it to its owner (onKeyDown).
inline constexpr int kListKeyDelete = 46;

struct ListColumn {
  std::string text;
  int width = 0;
  Align align = Align::Centre;
  Colour headerColour = kBlack;
  int headerCheck = -1;  // -1 none, 0 clear, 1 checked
  // Drawn at least as wide as its widest cell text (a column of labels).
  bool fitsCells = false;
  // Gives back what the columns before it were drawn wider than their
  // widths (a column that takes the rest of the list's width).
  bool givesWay = false;
};

struct ListCell {
  ListCell() = default;
  ListCell(std::string t, Colour text = kBlack, Colour back = kWhite)
      : text(std::move(t)), textColour(text), backColour(back) {}
  std::string text;
  Colour textColour = kBlack;
  Colour backColour = kWhite;
  int check = -1;                    // -1 no check box
  std::vector<std::string> choices;  // a drop-down when not empty
  bool editable = false;             // typed text, ended through the edit notification
  // The cell's kind as the grid layer names it: a check box wins over a
  // drop-down, a drop-down over typed text.
  CellKind Kind() const {
    if (check >= 0) return CellKind::Check;
    if (!choices.empty()) return CellKind::DropList;
    return editable ? CellKind::Edit : CellKind::Text;
  }
};

struct ListRow {
  int image = -1;
  std::vector<ListCell> cells;
};

class ListModel {
 public:
  // --- Columns
  int InsertColumn(int column, const std::string& text, Align align, int width);
  int ColumnCount() const { return static_cast<int>(m_columns.size()); }
  const ListColumn& Column(int column) const { return m_columns.at(column); }
  void SetColumnWidth(int column, int width);
  void SetColumnFit(int column, bool fitsCells, bool givesWay);
  // The header's text colour.
  void SetItemColor(int column, Colour colour);
  void SetHeaderCheckbox(int column, int state);
  int GetHeaderCheckedState(int column) const;

  // --- Rows
  // Inserts a row at row (clamped to the end) with the text of column 0;
  // returns its index.
  int InsertItem(int row, const std::string& text);
  void DeleteAllItems();
  bool DeleteItem(int row);
  int GetItemCount() const { return static_cast<int>(m_rows.size()); }
  bool SetItemText(int row, int column, const std::string& text);
  bool SetItemText(int row, int column, const std::string& text, Colour textColour, Colour backColour);
  const std::string& GetItemText(int row, int column) const;
  bool SetItemImage(int row, int column, int image);
  int GetItemImage(int row) const;
  const ListCell& Cell(int row, int column) const;
  // Sets a cell's whole description at once.
  bool SetCell(int row, int column, ListCell cell);
  bool SetCheckbox(int row, int column, int state);
  int GetCheckedState(int row, int column) const;
  bool SetComboBox(int row, int column, std::vector<std::string> choices);
  bool SetEdit(int row, int column);
  // Asks the window to draw one cell again.
  void UpdateSubItem(int row, int column);

  void SetEmptyMessage(const std::string& text, Colour colour = kBlack);
  const std::string& EmptyMessage() const { return m_empty; }
  Colour EmptyColour() const { return m_emptyColour; }

  // --- Selection (several rows unless single selection is asked for)
  void SetSingleSelection(bool single) { m_single = single; }
  bool SingleSelection() const { return m_single; }
  void SetSelected(int row, bool selected);
  bool IsSelected(int row) const;
  void ClearSelection();
  // Selected rows in ascending order.
  std::vector<int> SelectedRows() const;
  int GetSelectedCount() const;
  // The first selected row, -1 for none.
  int GetCurSel() const;
  // The row the window should scroll to (-1: none asked).
  void EnsureVisible(int row) { m_visibleRow = row; Changed(); }
  int VisibleRow() const { return m_visibleRow; }

  // --- What the window reports. The notification handlers are the owner's.
  // A check box click: row -1 is the header's box (it sets every row's box).
  void ClickCheckbox(int row, int column);
  void ChooseComboItem(int row, int column, int choice);
  // True when the owner accepted the text (the cell then holds it).
  bool EndEdit(int row, int column, const std::string& text);

  std::function<void(int row, int column)> onCheckbox;
  std::function<void(int row, int column, const std::string& text)> onComboSelection;
  // False refuses the text; the owner may have put another text in the cell.
  std::function<bool(int row, int column, const std::string& text)> onEditEnd;

  // Redraw control as the list control has it: while off, changes are not drawn.
  void SetRedraw(bool on);
  bool Redraw() const { return m_redraw; }
  // The window's listener: called after each change while redraw is on.
  std::function<void()> onChanged;

 private:
  ListCell* MutableCell(int row, int column);
  void Changed() {
    if (m_redraw && onChanged) onChanged();
  }

  std::vector<ListColumn> m_columns;
  std::vector<ListRow> m_rows;
  std::vector<bool> m_selected;
  std::string m_empty;
  Colour m_emptyColour = kBlack;
  bool m_single = false;
  bool m_redraw = true;
  int m_visibleRow = -1;
};

}  // namespace qrv::grid
