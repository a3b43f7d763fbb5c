/*
 * Checks the layout functions against tables of worked cells, rows and texts, without a window or
 * a model. The cases concentrate on edges: hidden columns, a partial last row, empty data, the
 * limits of printable ASCII, and points in gaps or past the data.
 */
#include "common/core/byte_view/byte_view_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qrv {
namespace {

TEST(ByteViewLayout, ColumnStarts) {
  struct Case { bool address, hex, address8; int bpr, hexCell, charCell; };
  // In the first case the hex column follows 8 digits and a blank, at 9, and the characters follow
  // 16 bytes of three cells, at 9 + 48 = 57. A hidden column takes no cells, so without addresses
  // hex starts at 0.
  const Case cases[] = {
      {true, true, true, 16, 9, 57},
      {true, true, false, 16, 6, 56},
      {false, true, true, 8, 0, 24},
      {true, false, true, 8, 9, 9},
  };
  for (const auto& c : cases) {
    ByteViewOptions o;
    o.showAddress = c.address;
    o.showHex = c.hex;
    o.address8 = c.address8;
    o.bytesPerRow = c.bpr;
    EXPECT_EQ(HexColumnCell(o), c.hexCell);
    EXPECT_EQ(CharColumnCell(o), c.charCell);
  }
}

TEST(ByteViewLayout, RowsNeverReachPastTheData) {
  struct Case { std::size_t length; int bpr, clientRows, visible, maxTop; };
  const Case cases[] = {
      {20, 16, 10, 2, 0},   // one full row and one of four bytes
      {28, 16, 10, 2, 0},   // a rounding up by half a row would give three
      {32, 16, 10, 2, 0},   {0, 16, 10, 0, 0},
      {100, 8, 5, 5, 8},    // 13 rows of data, 5 shown
      {96, 8, 5, 5, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VisibleRows(c.length, c.bpr, c.clientRows), c.visible) << c.length;
    EXPECT_EQ(MaxTopRow(c.length, c.bpr, c.visible), c.maxTop) << c.length;
  }
  // The maximum is the last of 13 row numbers, 12, and byte 16 lies in row 2. The highest
  // reachable position, 12 - 5 + 1 = 8, agrees with the top row expected above.
  const auto scroll = VerticalScroll(100, 8, 5, 16);
  EXPECT_EQ(scroll.maximum, 12);
  EXPECT_EQ(scroll.page, 5);
  EXPECT_EQ(scroll.position, 2);
  EXPECT_TRUE(scroll.enabled);
  // Both rows of the 20 bytes are visible, so there is nothing to scroll.
  EXPECT_FALSE(VerticalScroll(20, 16, 2, 0).enabled);
}

TEST(ByteViewLayout, RowTexts) {
  const std::vector<std::uint8_t> tail{0x41, 0x00, 0x7E, 0x7F};
  const std::string hex = HexRowText(tail, 16);
  EXPECT_EQ(hex.substr(0, 12), "41 00 7E 7F ");
  // A short row keeps its full width of 16 * 3 = 48, so the character column stays aligned; the
  // four bytes fill 12 cells and the rest is blank.
  EXPECT_EQ(hex.size(), 48u);
  EXPECT_EQ(hex.find_first_not_of(' ', 12), std::string::npos);
  EXPECT_EQ(CharRowText(tail), "A.~.");
  // These bytes and the 0x7E, 0x7F pair above straddle both ends of the printable range, 0x20 to
  // 0x7E.
  const std::vector<std::uint8_t> low{0x1F, 0x20, 0x80, 0xFF};
  EXPECT_EQ(CharRowText(low), ". ..");

  EXPECT_EQ(AddressText(0x12345, true), "00012345");
  EXPECT_EQ(AddressText(0x12345, false), "2345");  // the low digits keep rows apart
  EXPECT_EQ(AddressText(0x10, false), "0010");
}

TEST(ByteViewLayout, HitTest) {
  ByteViewOptions o;  // 8-digit addresses, 8 bytes per row: hex at 9, characters at 33
  o.bytesPerRow = 8;
  struct Case { int cell, row; bool hit; int index; ByteColumn column; };
  // The blank between two bytes belongs to the next one, so cell 11 hits byte 1, but the blank
  // after the last byte, cell 32, hits nothing. Cell 31 in row 2 would be byte 23 and is cut to
  // 20, the length.
  const Case cases[] = {
      {0, 0, true, 0, ByteColumn::Address},   {7, 1, true, 8, ByteColumn::Address},
      {8, 0, false, 0, ByteColumn::Address},  {9, 0, true, 0, ByteColumn::HexHigh},
      {10, 0, true, 0, ByteColumn::HexLow},   {11, 0, true, 1, ByteColumn::HexHigh},
      {30, 0, true, 7, ByteColumn::HexHigh},  {31, 0, true, 7, ByteColumn::HexLow},
      {32, 0, false, 0, ByteColumn::Address},
      {33, 0, true, 0, ByteColumn::Chars},    {40, 1, true, 15, ByteColumn::Chars},
      {41, 0, false, 0, ByteColumn::Address}, {9, 2, true, 16, ByteColumn::HexHigh},
      {31, 2, true, 20, ByteColumn::HexLow},  // past the last byte: at the data's end
      {9, 3, false, 0, ByteColumn::Address},  // beyond the visible rows
  };
  for (const auto& c : cases) {
    const auto hit = HitTest(o, 20, 0, 3, c.cell, c.row);
    ASSERT_EQ(hit.has_value(), c.hit) << c.cell << "," << c.row;
    // A miss was expected here, so the index and column in its table row are only fillers.
    if (!hit) continue;
    EXPECT_EQ(hit->index, c.index) << c.cell << "," << c.row;
    EXPECT_EQ(hit->column, c.column) << c.cell << "," << c.row;
  }
}

}  // namespace
}  // namespace qrv
