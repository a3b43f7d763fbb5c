/*
 * Keeps a grid's cells in one vector and lets the derived grid's notifications accept or refuse
 * what the window wants to change. An edit runs from StartEdit, which saves the old text in
 * m_editBefore, to FinishEdit or CancelEdit; FinishTypedEdit first turns the typed text into
 * device bytes and then hands over to FinishEdit. A paste writes its block, checks it and puts the
 * old texts back on a failure; it is refused while an edit is open. SetGridSize has to come first,
 * because cells, headings and widths exist only after it.
 */
#include "common/core/grid/grid_model.h"

#include <cctype>
#include <stdexcept>

#include "common/core/text/device_text.h"

namespace qrv::grid {

namespace {

// Splits at '\n' (a '\r' before it is dropped); a last empty line is none.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Only the unfinished last line is dropped when empty. A blank line in the middle stays and
  // later becomes one empty field, so "a\n\nb" gives three lines.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

bool FitsInputMask(const std::string& mask, const std::string& text) {
  if (mask.empty()) return true;
  if (text.size() > mask.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A position with another mask character takes anything, and a text may stop early: mask 99
    // accepts 5, but not 5x or 123.
    if (mask[i] == '9' && !std::isdigit(c)) return false;
    if (mask[i] == 'a' && !std::isalnum(c)) return false;
  }
  return true;
}

void GridModel::SetGridSize(int columns, int rows) {
  if (columns < 0 || rows < 0) throw std::invalid_argument("grid size");
  m_columns = columns;
  m_rows = rows;
  m_cells.assign(static_cast<std::size_t>(columns) * rows, GridCell{});
  m_headings.assign(columns, GridHeading{});
  m_widths.assign(columns, 60);
  m_sideTexts.assign(rows, std::string());
  m_currentColumn = m_currentRow = 0;
  m_editing = false;
}

// Cells lie row by row: with 5 columns, column 2 of row 3 is at 3 * 5 + 2 = 17. The check is
// needed because a column past the end could name a cell of the next row, which m_cells.at would
// not notice.
std::size_t GridModel::Index(int column, int row) const {
  if (!Valid(column, row)) throw std::out_of_range("grid cell");
  return static_cast<std::size_t>(row) * m_columns + column;
}

bool GridModel::HeadingJoined(int column) const {
  for (int c = 0; c < column; ++c) {
    // The span counts its own column: a heading at column 1 with span 3 reaches up to 4, so it
    // covers columns 2 and 3 but not 4.
    if (c + m_headings[c].span > column) return true;
  }
  return false;
}

void GridModel::GotoCell(int column, int row) {
  if (!Valid(column, row)) return;
  m_currentColumn = column;
  m_currentRow = row;
  Redraw();
}

void GridModel::LeftClick(int column, int row, bool down) {
  if (!Valid(column, row)) return;
  // Moves the current cell before the notification, so OnLClicked already sees the new one; a
  // release moves nothing.
  if (down) GotoCell(column, row);
  OnLClicked(column, row, down);
}

bool GridModel::KeyDown(int key) {
  // OnKeyDown takes the key by reference, and an override sets it to 0 to say that it handled the
  // key.
  OnKeyDown(key);
  return key == 0;
}

void GridModel::CharTyped(int character) { OnCharDown(character); }

void GridModel::DropListSelected(int column, int row, const std::string& text) {
  if (!Valid(column, row)) return;
  std::string before = Text(column, row);
  SetText(column, row, text);
  if (!OnDropListChanged(column, row, text)) SetText(column, row, std::move(before));
  Redraw();
}

bool GridModel::StartEdit(int column, int row, int character) {
  if (m_editing || !Valid(column, row)) return false;
  if (!OnEditStart(column, row)) return false;
  m_editing = true;
  m_editColumn = column;
  m_editRow = row;
  m_editBefore = Text(column, row);
  if (m_site) {
    // A typed character replaces the old text in the editor only; the cell keeps its text until
    // FinishEdit.
    m_site->OpenEditor(character > 0 ? std::string(1, static_cast<char>(character))
                                     : m_editBefore);
  }
  return true;
}

bool GridModel::FinishEdit(const std::string& text) {
  if (!m_editing) return true;
  const std::string typed = FitsInputMask(Cell(m_editColumn, m_editRow).mask, text)
                                ? text
                                : m_editBefore;  // the mask never lets such text in
  // While the grid decides, the cell still holds the old text and the edit counts as open.
  if (!OnEditFinish(m_editColumn, m_editRow, typed, false)) {
    if (m_site) m_site->SetEditorText(m_editBefore);
    return false;
  }
  SetText(m_editColumn, m_editRow, typed);
  // Cleared before CloseEditor, so a commit set off by closing the editor would return at the
  // first test instead of finishing twice.
  m_editing = false;
  if (m_site) m_site->CloseEditor();
  Redraw();
  return true;
}

void GridModel::CancelEdit() {
  if (!m_editing) return;
  m_editing = false;
  OnEditFinish(m_editColumn, m_editRow, m_editBefore, true);
  if (m_site) m_site->CloseEditor();
  Redraw();
}

std::string GridModel::ShownText(int column, int row) const {
  const GridCell& cell = Cell(column, row);
  return cell.kind == CellKind::Edit ? DecodeDeviceText(cell.text, DeviceCodePage()) : cell.text;
}

bool GridModel::FinishTypedEdit(const std::string& typed) {
  if (!m_editing) return true;
  std::string bytes;
  const unsigned page = DeviceCodePage();
  const TextFault fault = TakeTypedText(typed, DecodeDeviceText(m_editBefore, page), m_editBefore,
                                        kNoByteLimit, page, bytes);
  if (fault != TextFault::None) {
    ShowMessage(0, TextFaultMessage(fault, FieldName(m_editColumn), kNoByteLimit));
    if (m_site) m_site->SetEditorText(m_editBefore);
    return false;
  }
  // From here the mask and OnEditFinish see device bytes, not UTF-8, so a mask position stands for
  // one byte.
  return FinishEdit(bytes);
}

std::string GridModel::CopyShownText(int firstColumn, int firstRow, int lastColumn,
                                     int lastRow) const {
  return CopyCells(firstColumn, firstRow, lastColumn, lastRow, true);
}

bool GridModel::PasteTypedText(const std::string& typed) {
  if (m_editing) return false;
  // The whole block is converted before a cell is touched, so a failure has no cell of its own and
  // the message names the current column.
  const auto bytes = EncodeDeviceText(typed, DeviceCodePage());
  if (!bytes) {
    ShowMessage(0, TextFaultMessage(TextFault::NotInCodePage, FieldName(m_currentColumn),
                                    kNoByteLimit));
    return false;
  }
  return PasteText(*bytes);
}

std::string GridModel::FieldName(int column) const {
  if (column < 0 || column >= m_columns) return {};
  while (column > 0 && HeadingJoined(column)) --column;
  std::string name = Heading(column).text;
  for (char& c : name) {
    if (c == '\n') c = ' ';
  }
  return name;
}

std::string GridModel::CopyText(int firstColumn, int firstRow, int lastColumn,
                                int lastRow) const {
  return CopyCells(firstColumn, firstRow, lastColumn, lastRow, false);
}

// Both corners belong to the block, and a cell outside the grid throws from Cell. The last row
// gets a line end too, which SplitLines takes back without an extra row.
std::string GridModel::CopyCells(int firstColumn, int firstRow, int lastColumn, int lastRow,
                                 bool shown) const {
  std::string text;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const GridCell& cell = Cell(c, r);
      if (c > firstColumn) text += '\t';
      if (cell.kind == CellKind::Check) {
        text += cell.checked ? "true" : "false";
      } else if (cell.kind != CellKind::Picture) {
        text += shown ? ShownText(c, r) : cell.text;
      }
    }
    text += "\r\n";
  }
  return text;
}

bool GridModel::PasteText(const std::string& text) {
  // A table's block is a few kilobytes at most; anything larger is no copy of it.
  constexpr std::size_t kMaxPaste = 64 * 1024;
  if (m_editing || text.size() > kMaxPaste) return false;
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.empty() || m_currentRow + static_cast<int>(lines.size()) > m_rows) return false;
  std::vector<std::vector<std::string>> block;
  for (const std::string& line : lines) {
    block.push_back(SplitTabs(line));
    if (m_currentColumn + static_cast<int>(block.back().size()) > m_columns) return false;
  }
  // Everything goes in first, so a cell checks against its pasted
  // neighbours; any failure puts every text back.
  std::vector<std::pair<std::pair<int, int>, std::string>> before;
  auto restore = [&] {
    for (auto& [at, old] : before) SetText(at.first, at.second, old);
  };
  for (std::size_t r = 0; r < block.size(); ++r) {
    for (std::size_t c = 0; c < block[r].size(); ++c) {
      const int column = m_currentColumn + static_cast<int>(c);
      const int row = m_currentRow + static_cast<int>(r);
      if (!CanPasteInto(column, row) || !FitsInputMask(Cell(column, row).mask, block[r][c])) {
        restore();
        return false;
      }
      before.push_back({{column, row}, Text(column, row)});
      SetText(column, row, block[r][c]);
    }
  }
  for (auto& [at, old] : before) {
    const CheckResult result = CheckCell(at.first, at.second, Text(at.first, at.second));
    if (!result.ok()) {
      // The old texts return before the message, so the grid already holds them while it is shown.
      restore();
      ShowMessage(result.stringId, result.text);
      return false;
    }
  }
  // A separate pass, so the page hears of no pasted cell until the whole block has passed.
  for (auto& [at, old] : before) OnPasted(at.first, at.second);
  Redraw();
  return true;
}

}  // namespace qrv::grid
