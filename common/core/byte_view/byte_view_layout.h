// The byte view's layout in character cells: where the address, hex and
// character columns start, how many rows show, the scroll ranges, which
// byte a point hits, and the text of each column of a row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qrv {

struct ByteViewOptions {
  bool showAddress = true;
  bool showHex = true;
  bool showChars = true;
  bool address8 = true;  // false: 4-digit addresses
  int bytesPerRow = 8;
};

// Where the caret stands; numbered as the view's caret column.
enum class ByteColumn { Address = 0, Chars = 1, HexHigh = 2, HexLow = 3 };

int AddressDigits(const ByteViewOptions& o);
int HexColumnCell(const ByteViewOptions& o);
int CharColumnCell(const ByteViewOptions& o);
// Width of every shown column together, in cells (the horizontal range).
int RowCells(const ByteViewOptions& o);

// Rows that hold data at all: the last one may be partial.
int DataRows(std::size_t length, int bytesPerRow);
// Rows painted: what the client area holds, but never a row past the data.
int VisibleRows(std::size_t length, int bytesPerRow, int clientRows);
// The highest first row that scrolling may reach.
int MaxTopRow(std::size_t length, int bytesPerRow, int visibleRows);

struct ByteScrollInfo {
  int maximum = 0;  // range is 0 to maximum
  int page = 0;
  int position = 0;
  bool enabled = false;
};
ByteScrollInfo VerticalScroll(std::size_t length, int bytesPerRow, int visibleRows, int topByte);

struct ByteHit {
  int index = 0;
  ByteColumn column = ByteColumn::HexHigh;
};
// cell and row count from the client area's top-left corner.
std::optional<ByteHit> HitTest(const ByteViewOptions& o, std::size_t length, int topByte,
                               int visibleRows, int cell, int row);

std::string AddressText(std::size_t index, bool address8);
// "41 00 " and three blanks for each byte the row lacks.
std::string HexRowText(std::span<const std::uint8_t> rowBytes, int bytesPerRow);
// Printable ASCII as itself, anything else as a full stop.
std::string CharRowText(std::span<const std::uint8_t> rowBytes);
bool IsPrintableByte(std::uint8_t b);

}  // namespace qrv
