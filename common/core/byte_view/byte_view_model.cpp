/*
 * Keeps a byte buffer together with the scroll position, caret and selection that point into it by
 * index, so whatever shrinks the data must bring those indexes back into range. The selection is
 * stored raw, possibly reversed or unset, and editing reads it through OrderedSelection. Mouse
 * hits set the caret and selection on which copying, deleting and pasting then act. The top index
 * stays a multiple of the row width.
 */
#include "common/core/byte_view/byte_view_model.h"

#include <algorithm>
#include <cstring>

namespace qrv {

void ByteViewModel::SetData(std::span<const std::uint8_t> bytes) {
  m_data.assign(bytes.begin(), bytes.end());
  m_selStart = m_selEnd = -1;
  m_caret = 0;
  m_caretColumn = ByteColumn::HexHigh;
  m_top = 0;
  m_dragging = false;
}

// A size of 0 copies nothing yet still returns the length, so a caller can ask how much room it
// needs first.
std::size_t ByteViewModel::GetData(std::uint8_t* buffer, std::size_t size) const {
  const std::size_t n = std::min(size, m_data.size());
  if (n > 0) std::memcpy(buffer, m_data.data(), n);
  return m_data.size();
}

void ByteViewModel::SetBytesPerRow(int n) {
  // At least 1, because row numbers come from dividing by this value. With 100 bytes, 5 client
  // rows and top 24, going from 8 to 16 gives row 24 / 16 = 1, so top 16.
  m_options.bytesPerRow = std::max(n, 1);
  // The top stays a whole row, and the view does not scroll past the data.
  m_top = std::min(m_top / m_options.bytesPerRow,
                   MaxTopRow(m_data.size(), m_options.bytesPerRow, VisibleRows())) *
          m_options.bytesPerRow;
}

void ByteViewModel::SetOptions(bool showAddress, bool showHex, bool showChars, bool address8) {
  m_options.showAddress = showAddress;
  m_options.showHex = showHex;
  m_options.showChars = showChars;
  m_options.address8 = address8;
}

void ByteViewModel::SetClientRows(int rows) {
  m_clientRows = std::max(rows, 0);
  m_top = std::min(m_top, MaxTopRow(m_data.size(), m_options.bytesPerRow, VisibleRows()) *
                              m_options.bytesPerRow);
}

int ByteViewModel::VisibleRows() const {
  // The qualifier is needed: inside the class the plain name finds this member, not the layout
  // function.
  return qrv::VisibleRows(m_data.size(), m_options.bytesPerRow, m_clientRows);
}

ByteScrollInfo ByteViewModel::Scrollbar() const {
  return VerticalScroll(m_data.size(), m_options.bytesPerRow, VisibleRows(), m_top);
}

void ByteViewModel::SetSel(int start, int end) {
  m_selStart = start;
  m_selEnd = end;
}

bool ByteViewModel::HasSelection() const {
  const auto [a, b] = OrderedSelection();
  return a < b;
}

std::pair<int, int> ByteViewModel::OrderedSelection() const {
  // One negative end is enough to mean no selection. Otherwise, over 6 bytes, (4, 1) becomes {1,
  // 4} and (2, 99) becomes {2, 6}.
  if (m_selStart < 0 || m_selEnd < 0) return {0, 0};
  const int a = std::clamp(std::min(m_selStart, m_selEnd), 0, Length());
  const int b = std::clamp(std::max(m_selStart, m_selEnd), 0, Length());
  return {a, b};
}

void ByteViewModel::SetCaret(int index, ByteColumn column) {
  // The index may equal the length: that place behind the last byte lets Paste append.
  m_caret = std::clamp(index, 0, Length());
  m_caretColumn = column;
}

std::string ByteViewModel::SelectionText() const {
  const auto [a, b] = OrderedSelection();
  const std::span<const std::uint8_t> bytes(m_data.data() + a, b - a);
  if (m_caretColumn == ByteColumn::Chars) return CharRowText(bytes);
  // With a row width of 0 no byte counts as lacking, so no blanks are padded on.
  return HexRowText(bytes, 0);
}

bool ByteViewModel::Copy(ByteClipboard& clipboard) const {
  if (!HasSelection()) return false;
  const auto [a, b] = OrderedSelection();
  return clipboard.Put({m_data.begin() + a, m_data.begin() + b}, SelectionText());
}

bool ByteViewModel::Cut(ByteClipboard& clipboard) {
  // The bytes go only when the clipboard really took them.
  return Copy(clipboard) && Delete();
}

bool ByteViewModel::Delete() {
  if (!HasSelection()) return false;
  const auto [a, b] = OrderedSelection();
  m_data.erase(m_data.begin() + a, m_data.begin() + b);
  m_caret = a;
  m_selStart = m_selEnd = -1;
  SetClientRows(m_clientRows);  // the top may now lie past the data
  return true;
}

// The position must lie within 0 to the length. Growing the data cannot leave the top past its
// end, so no scroll correction follows.
void ByteViewModel::Insert(int at, const std::vector<std::uint8_t>& bytes) {
  m_data.insert(m_data.begin() + at, bytes.begin(), bytes.end());
  m_caret = at + static_cast<int>(bytes.size());
}

bool ByteViewModel::Paste(ByteClipboard& clipboard) {
  if (!HasData()) return false;
  std::vector<std::uint8_t> bytes;
  // The clipboard is read before anything is deleted, so one that offers nothing leaves the
  // selection and data untouched.
  if (auto binary = clipboard.GetBytes()) {
    bytes = std::move(*binary);
  } else if (auto text = clipboard.GetText()) {
    bytes.assign(text->begin(), text->end());
  } else {
    return false;
  }
  int at;
  if (HasSelection()) {
    // Taken before Delete, which resets the selection.
    at = OrderedSelection().first;
    Delete();
  } else {
    // On a byte's low digit the paste goes behind that byte; the minimum covers a caret already at
    // the end.
    at = std::min(m_caret + (m_caretColumn == ByteColumn::HexLow ? 1 : 0), Length());
  }
  Insert(at, bytes);
  return true;
}

void ByteViewModel::SelectAll() {
  m_selStart = 0;
  m_selEnd = Length();
}

void ByteViewModel::Scroll(ByteScroll action, int thumbRow) {
  if (!HasData()) return;
  const int bpr = m_options.bytesPerRow;
  const int rows = VisibleRows();
  int row = m_top / bpr;
  switch (action) {
    case ByteScroll::LineUp: --row; break;
    case ByteScroll::LineDown: ++row; break;
    case ByteScroll::PageUp: row -= rows; break;
    case ByteScroll::PageDown: row += rows; break;
    case ByteScroll::Thumb: row = thumbRow; break;
  }
  row = std::clamp(row, 0, MaxTopRow(m_data.size(), bpr, rows));
  // Measured after clamping, so a page cut short at the end moves the caret only as far as the
  // rows really went.
  const int moved = row * bpr - m_top;
  m_top = row * bpr;
  if (!m_keepCaret) m_caret = std::clamp(m_caret + moved, 0, Length());
}

// The end is exclusive: a hex hit on byte 6 gives 7 and includes it, while a character or address
// hit gives 6 and stops before it.
int ByteViewModel::SelectionEnd(const ByteHit& hit) {
  const bool hex = hit.column == ByteColumn::HexHigh || hit.column == ByteColumn::HexLow;
  return hit.index + (hex ? 1 : 0);
}

void ByteViewModel::MouseDown(const std::optional<ByteHit>& hit, bool shift, bool dragStarts) {
  if (!HasData() || !hit) return;
  if (shift) {
    // The caret stays put as the anchor, so a further shift press selects from the same place.
    m_selStart = m_caret;
    m_selEnd = std::min(SelectionEnd(*hit), Length());
    return;
  }
  SetCaret(hit->index, hit->column);
  if (dragStarts) {
    m_selStart = m_selEnd = m_caret;
    m_dragging = true;
  } else {
    m_selStart = m_selEnd = -1;
  }
}

void ByteViewModel::MouseDrag(const std::optional<ByteHit>& hit) {
  if (!m_dragging || !hit) return;
  m_selEnd = std::min(SelectionEnd(*hit), Length());
}

}  // namespace qrv
