/*
 * Does the byte view's arithmetic in character cells and rows: where columns start, how far the
 * data scrolls, which byte lies under a cell and what text a row shows. The functions keep no
 * state, so the caller passes the options, length and position each time. HitTest takes its column
 * starts from the functions above it, and the row and scroll functions share DataRows.
 */
#include "common/core/byte_view/byte_view_layout.h"

#include <algorithm>
#include <cstdio>

namespace qrv {

int AddressDigits(const ByteViewOptions& o) {
  if (!o.showAddress) return 0;
  return o.address8 ? 8 : 4;
}

int HexColumnCell(const ByteViewOptions& o) {
  if (!o.showAddress) return 0;
  return o.address8 ? 9 : 6;
}

// With 16 bytes per row and hex shown, the characters start at cell 57 after long addresses and at
// 56 after short ones.
int CharColumnCell(const ByteViewOptions& o) {
  const int hexWidth = o.showHex ? 3 * o.bytesPerRow : 0;
  if (!o.showAddress) return hexWidth;
  return hexWidth + (o.address8 ? 9 : 8);
}

int RowCells(const ByteViewOptions& o) {
  return AddressDigits(o) + (o.showHex ? 3 * o.bytesPerRow : 0) +
         (o.showChars ? o.bytesPerRow : 0);
}

int DataRows(std::size_t length, int bytesPerRow) {
  if (bytesPerRow <= 0) return 0;
  // Rounds up, so a partly filled last row counts: 17 bytes at 16 per row give 32 / 16 = 2, and no
  // bytes give 0.
  return static_cast<int>((length + bytesPerRow - 1) / bytesPerRow);
}

int VisibleRows(std::size_t length, int bytesPerRow, int clientRows) {
  return std::clamp(DataRows(length, bytesPerRow), 0, std::max(clientRows, 0));
}

// Scrolling stops once the last row is in view: 100 bytes at 16 per row fill 7 rows, so with 5
// visible the top row is at most 2.
int MaxTopRow(std::size_t length, int bytesPerRow, int visibleRows) {
  return std::max(0, DataRows(length, bytesPerRow) - visibleRows);
}

ByteScrollInfo VerticalScroll(std::size_t length, int bytesPerRow, int visibleRows, int topByte) {
  ByteScrollInfo info;
  const int rows = DataRows(length, bytesPerRow);
  info.maximum = std::max(rows - 1, 0);
  info.page = visibleRows;
  info.position = bytesPerRow > 0 ? topByte / bytesPerRow : 0;
  info.enabled = visibleRows < rows;
  return info;
}

std::optional<ByteHit> HitTest(const ByteViewOptions& o, std::size_t length, int topByte,
                               int visibleRows, int cell, int row) {
  if (row < 0 || row >= visibleRows || cell < 0) return std::nullopt;
  const long rowFirst = static_cast<long>(topByte) + static_cast<long>(row) * o.bytesPerRow;
  if (rowFirst >= static_cast<long>(length)) return std::nullopt;
  // Past the end of a short last row the hit is held at length, one after the last byte: with 20
  // bytes, character 9 of the row starting at 16 gives 20, not 25.
  auto at = [&](int j, ByteColumn column) {
    return ByteHit{static_cast<int>(std::min<long>(rowFirst + j, static_cast<long>(length))),
                   column};
  };
  if (cell < AddressDigits(o)) return at(0, ByteColumn::Address);
  const int h = HexColumnCell(o);
  // The range ends on the low digit of the row's last byte. Its trailing blank is left out, so the
  // step to the next byte below stays within the row. Offset 7 gives j = 2 and remainder 1, the
  // low digit of the third byte.
  if (o.showHex && cell >= h && cell <= h + 3 * o.bytesPerRow - 2) {
    const int offset = cell - h;
    const int j = offset / 3;
    switch (offset % 3) {
      case 0: return at(j, ByteColumn::HexHigh);
      case 1: return at(j, ByteColumn::HexLow);
      default: return at(j + 1, ByteColumn::HexHigh);  // the blank leads to the next byte
    }
  }
  const int a = CharColumnCell(o);
  if (o.showChars && cell >= a && cell < a + o.bytesPerRow) return at(cell - a, ByteColumn::Chars);
  return std::nullopt;
}

std::string AddressText(std::size_t index, bool address8) {
  char buffer[16];
  if (address8)
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(index & 0xFFFFFFFFu));
  else  // the low four digits, so that neighbouring rows still differ
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(index & 0xFFFFu));
  return buffer;
}

std::string HexRowText(std::span<const std::uint8_t> rowBytes, int bytesPerRow) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t b : rowBytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
    text += ' ';
  }
  // A short last row is filled up with blanks so that text placed after it stays aligned: 4 bytes
  // of 16 add 36 blanks.
  const int missing = bytesPerRow - static_cast<int>(rowBytes.size());
  if (missing > 0) text.append(3 * missing, ' ');
  return text;
}

// Plain ASCII only: control codes, 127 and everything above count as unprintable, and CharRowText
// shows them as a dot.
bool IsPrintableByte(std::uint8_t b) { return b >= 32 && b <= 126; }

std::string CharRowText(std::span<const std::uint8_t> rowBytes) {
  std::string text;
  for (const std::uint8_t b : rowBytes) text += IsPrintableByte(b) ? static_cast<char>(b) : '.';
  return text;
}

}  // namespace qrv
