// A table of cells as the settings pages' grids need it, without a toolkit:
// texts, cell kinds (fixed text, typed text with an input mask, drop list,
// check box, picture), joined heading cells, per-cell colours, the current
// cell, one edit at a time, and a rectangular text copy and paste. A page's
// grid derives from it and overrides the notifications it reacts to; the
// window side (GridSite) draws the cells and opens the editor.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qrv::grid {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kRgbBlack{0, 0, 0};
inline constexpr Rgb kRgbGreyText{172, 168, 153};  // texts of a disabled grid
inline constexpr Rgb kRgbSideHighlight{192, 192, 192};
inline constexpr Rgb kRgbYellow{255, 255, 0};
inline constexpr Rgb kRgbRed{255, 0, 0};

enum class CellKind { Text, Edit, DropList, Check, Picture };

struct GridCell {
  std::string text;
  CellKind kind = CellKind::Text;
  std::string mask;                  // Edit: '9' a digit, 'a' a letter or digit, per position
  std::vector<std::string> options;  // DropList
  bool checked = false;              // Check
  int picture = 0;                   // Check, Picture: bitmap resource id
  Rgb textColour = kRgbBlack;
  std::optional<Rgb> backColour;
  bool centred = false;
};

struct GridHeading {
  std::string text;
  int span = 1;  // more than 1 joins the columns to the right under this text
};

// A line a grid draws between cells over its own light lines: none of its
// own, thin black (one pixel) or medium black (two pixels).
enum class GridLine { Normal, Thin, Medium };

// Keys the grids react to; other keys arrive as typed characters.
enum GridKey : int { kKeyTab = 9, kKeyEnter = 13, kKeySpace = 32, kKeyDelete = 127 };

// The window side of a grid; tests fake it.
class GridSite {
 public:
  virtual ~GridSite() = default;
  virtual void Redraw() = 0;
  virtual void MessageBox(int stringId, const std::string& text) = 0;
  // Opens the cell editor on the current edit cell with this text.
  virtual void OpenEditor(const std::string& text) = 0;
  // The open editor shows this text again (a refused commit).
  virtual void SetEditorText(const std::string& text) = 0;
  virtual void CloseEditor() = 0;
};

// Whether a text fits an input mask: no longer than the mask, each character
// of the kind its position asks for. An empty mask takes any text.
bool FitsInputMask(const std::string& mask, const std::string& text);

class GridModel {
 public:
  GridModel() = default;
  virtual ~GridModel() = default;
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

  void SetSite(GridSite* site) { m_site = site; }
  // The page's message and handler: (message, column, row).
  void SetNotify(int message, std::function<void(int, int, int)> notify) {
    m_message = message;
    m_notify = std::move(notify);
  }

  // Layout.
  void SetGridSize(int columns, int rows);
  int Columns() const { return m_columns; }
  int Rows() const { return m_rows; }
  void SetHeading(int column, GridHeading heading) { m_headings.at(column) = std::move(heading); }
  const GridHeading& Heading(int column) const { return m_headings.at(column); }
  // Whether the column's heading is covered by a joined heading to its left.
  bool HeadingJoined(int column) const;
  void SetColumnWidth(int column, int width) { m_widths.at(column) = width; }
  int ColumnWidth(int column) const { return m_widths.at(column); }
  void SetSideText(int row, std::string text) { m_sideTexts.at(row) = std::move(text); }
  const std::string& SideText(int row) const { return m_sideTexts.at(row); }
  int headingHeight = 20;
  int sideWidth = 23;

  bool Valid(int column, int row) const {
    return column >= 0 && column < m_columns && row >= 0 && row < m_rows;
  }
  GridCell& Cell(int column, int row) { return m_cells.at(Index(column, row)); }
  const GridCell& Cell(int column, int row) const { return m_cells.at(Index(column, row)); }
  const std::string& Text(int column, int row) const { return Cell(column, row).text; }
  void SetText(int column, int row, std::string text) { Cell(column, row).text = std::move(text); }

  int CurrentColumn() const { return m_currentColumn; }
  int CurrentRow() const { return m_currentRow; }
  void GotoCell(int column, int row);
  // The side heading's background, e.g. grey for the current entry.
  virtual std::optional<Rgb> SideColour(int /*row*/) const { return std::nullopt; }
  // The widest texts the column's cells can show (a value in each of its
  // forms); the window makes the column wide enough for every one of them.
  virtual std::vector<std::string> WidestTexts(int /*column*/) const { return {}; }
  // The border right of a column's cells and below a row's cells.
  virtual GridLine ColumnLine(int /*column*/) const { return GridLine::Normal; }
  virtual GridLine RowLine(int /*row*/) const { return GridLine::Normal; }

  // What the window reports; each calls the notification of the same name.
  void LeftClick(int column, int row, bool down);
  // True when the grid handled the key.
  bool KeyDown(int key);
  void CharTyped(int character);
  // A key that may change the open editor's text, typed there: heard
  // before the cell's mask takes or refuses it.
  void EditorKey() {
    if (m_editing) OnEditVerify();
  }
  void DropListOpened(int column, int row) { OnDropListStart(column, row); }
  // An item chosen in a drop-down cell: the cell takes it, then the grid's
  // OnDropListChanged may refuse it.
  void DropListSelected(int column, int row, const std::string& text);

  // Editing. StartEdit asks OnEditStart, remembers the cell's text and
  // opens the editor with it (or with the typed character).
  bool StartEdit(int column, int row, int character = 0);
  bool Editing() const { return m_editing; }
  int EditColumn() const { return m_editColumn; }
  int EditRow() const { return m_editRow; }
  const std::string& TextBeforeEdit() const { return m_editBefore; }
  // The editor's text committed: true when the edit ended (the cell holds
  // the text), false when the grid kept it open with the old text back.
  bool FinishEdit(const std::string& text);
  // The typed text is discarded.
  void CancelEdit();

  // Typed cells hold device bytes; the window shows them and takes them back
  // in the code page of the program's language (common/core/text/device_text.h).
  // The text a cell shows.
  std::string ShownText(int column, int row) const;
  // The editor's text as typed (UTF-8): left as shown, the cell keeps its
  // own bytes; a character the code page cannot hold is refused with a
  // message that names the column, and the edit stays open.
  bool FinishTypedEdit(const std::string& typed);
  // CopyText and PasteText as the window's clipboard holds them.
  std::string CopyShownText(int firstColumn, int firstRow, int lastColumn, int lastRow) const;
  bool PasteTypedText(const std::string& typed);
  // A column as messages name it: its heading (a joined one for a column
  // under it), on one line.
  std::string FieldName(int column) const;

  // Rows separated by line ends, columns by tabs; check cells as "true" or
  // "false", pictures as empty.
  std::string CopyText(int firstColumn, int firstRow, int lastColumn, int lastRow) const;
  // Pastes a block copied that way with its top left at the current cell.
  // Every target must be a cell the user could edit and each text must pass
  // that cell's check; otherwise the first failure is shown and nothing
  // changes. True when pasted.
  bool PasteText(const std::string& text);

  void Redraw() {
    if (m_site) m_site->Redraw();
  }

 protected:
  void Notify(int column, int row) {
    if (m_notify) m_notify(m_message, column, row);
  }
  // A grid with a second message for its page, whose two values need not
  // name a cell (an area and its total, say).
  void NotifyWith(int message, int first, int second) {
    if (m_notify) m_notify(message, first, second);
  }
  void ShowMessage(int stringId, const std::string& text) {
    if (m_site) m_site->MessageBox(stringId, text);
  }
  // A cell check's result: 0 passes, else the message shown.
  struct CheckResult {
    int stringId = 0;
    std::string text;
    bool ok() const { return stringId == 0 && text.empty(); }
  };

  // The notifications a page's grid overrides.
  virtual void OnLClicked(int /*column*/, int /*row*/, bool /*down*/) {}
  virtual void OnKeyDown(int& /*key*/) {}
  virtual void OnCharDown(int& /*character*/) {}
  // Each key typed into the open editor (see EditorKey).
  virtual void OnEditVerify() {}
  virtual bool OnEditStart(int /*column*/, int /*row*/) { return true; }
  // False keeps the edit open; the grid puts the old text back.
  virtual bool OnEditFinish(int /*column*/, int /*row*/, const std::string& /*text*/,
                            bool /*cancelled*/) {
    return true;
  }
  virtual void OnDropListStart(int /*column*/, int /*row*/) {}
  // The cell already shows the chosen item; a grid reacts to it (other
  // cells, its page) or answers false to refuse it, which puts the cell's
  // text back.
  virtual bool OnDropListChanged(int /*column*/, int /*row*/, const std::string& /*text*/) {
    return true;
  }
  // Whether a paste may write into the cell, and the check its text must pass
  // (with the pasted neighbours already in place).
  virtual bool CanPasteInto(int /*column*/, int /*row*/) const { return false; }
  virtual CheckResult CheckCell(int /*column*/, int /*row*/, const std::string& /*text*/) const {
    return {};
  }
  // A typed text against the cell's check: a failure shows its message and
  // returns false, which keeps the edit open.
  bool PassesCellCheck(int column, int row, const std::string& text) {
    const CheckResult check = CheckCell(column, row, text);
    if (check.ok()) return true;
    ShowMessage(check.stringId, check.text);
    return false;
  }
  // A pasted cell went in.
  virtual void OnPasted(int column, int row) { Notify(column, row); }

 private:
  // The selection as tab-separated lines: the cells' bytes, or (shown) the
  // texts the window shows for them.
  std::string CopyCells(int firstColumn, int firstRow, int lastColumn, int lastRow,
                        bool shown) const;
  std::size_t Index(int column, int row) const;

  GridSite* m_site = nullptr;
  int m_message = 0;
  std::function<void(int, int, int)> m_notify;
  int m_columns = 0, m_rows = 0;
  std::vector<GridCell> m_cells;
  std::vector<GridHeading> m_headings;
  std::vector<int> m_widths;
  std::vector<std::string> m_sideTexts;
  int m_currentColumn = 0, m_currentRow = 0;
  bool m_editing = false;
  int m_editColumn = -1, m_editRow = -1;
  std::string m_editBefore;
};

}  // namespace qrv::grid
