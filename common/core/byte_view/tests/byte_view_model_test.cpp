/*
 * Drives the byte view's model through its public calls, with an in-memory clipboard in place of
 * the desktop's. Each test builds its own view, loads bytes, sets the caret or selection, and
 * compares the resulting data, indexes and clipboard contents. Indexes are worked out for the
 * default 8 bytes per row unless a test changes it.
 */
#include "common/core/byte_view/byte_view_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace qrv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each byte equals its own index for the sizes used here, so expected contents show directly which
// positions survived an edit.
Bytes Range(int n) {
  Bytes b(n);
  std::iota(b.begin(), b.end(), std::uint8_t{0});
  return b;
}

TEST(ByteViewModel, SetAndGetData) {
  ByteViewModel view;
  const Bytes bytes = Range(10);
  view.SetData(bytes);
  view.SetSel(2, 4);
  // Loading again, even the same bytes, must drop the selection just made.
  view.SetData(bytes);
  EXPECT_EQ(view.GetSel(), std::make_pair(-1, -1));
  EXPECT_EQ(view.Caret(), 0);
  EXPECT_EQ(view.CaretColumn(), ByteColumn::HexHigh);
  std::uint8_t small[4] = {};
  EXPECT_EQ(view.GetData(small, sizeof small), 10u);
  EXPECT_EQ(small[3], 3);
}

TEST(ByteViewModel, CopyOffersBytesAndText) {
  ByteViewModel view;
  view.SetData(Bytes{0x41, 0x00, 0x42, 0x7F});
  MemoryByteClipboard clip;
  EXPECT_FALSE(view.Copy(clip));  // nothing selected

  view.SetSel(0, 2);
  ASSERT_TRUE(view.Copy(clip));
  EXPECT_EQ(*clip.GetBytes(), (Bytes{0x41, 0x00}));
  // The caret column is still the high hex digit set by SetData, so the text is hex; the character
  // column below switches it.
  EXPECT_EQ(*clip.GetText(), "41 00 ");

  view.SetCaret(0, ByteColumn::Chars);
  view.SetSel(4, 0);  // dragged backwards
  ASSERT_TRUE(view.Copy(clip));
  EXPECT_EQ(*clip.GetText(), "A.B.");
  EXPECT_EQ(clip.GetBytes()->size(), 4u);
}

TEST(ByteViewModel, CopyThenPasteRoundTripsTheExactBytes) {
  ByteViewModel view;
  view.SetData(Bytes{1, 0, 0xFF, 4, 0});
  MemoryByteClipboard clip;
  view.SetSel(1, 4);
  ASSERT_TRUE(view.Copy(clip));
  view.SetSel(-1, -1);
  // Index 5 is the length, so the paste appends, and the caret ends behind the three new bytes at
  // 5 + 3 = 8.
  view.SetCaret(5, ByteColumn::HexHigh);
  ASSERT_TRUE(view.Paste(clip));
  EXPECT_EQ(view.Data(), (Bytes{1, 0, 0xFF, 4, 0, 0, 0xFF, 4}));  // no terminator, no padding
  EXPECT_EQ(view.Caret(), 8);
}

TEST(ByteViewModel, PastePlaces) {
  struct Case { int caret; ByteColumn column; int selStart, selEnd; Bytes want; };
  // In the third case the selection decides the place and the caret at 0 is ignored: bytes 1 to 4
  // go and the paste lands at 1. In the last, the low digit of byte 5 means index 6, the end.
  const Case cases[] = {
      {3, ByteColumn::HexLow, -1, -1, {0, 1, 2, 3, 0xAA, 0xBB, 4, 5}},   // behind byte 3
      {3, ByteColumn::HexHigh, -1, -1, {0, 1, 2, 0xAA, 0xBB, 3, 4, 5}},  // before byte 3
      {0, ByteColumn::Chars, 1, 5, {0, 0xAA, 0xBB, 5}},                   // replaces the selection
      {5, ByteColumn::HexLow, -1, -1, {0, 1, 2, 3, 4, 5, 0xAA, 0xBB}},   // at the end
  };
  for (const auto& c : cases) {
    ByteViewModel view;
    view.SetData(Range(6));
    view.SetCaret(c.caret, c.column);
    view.SetSel(c.selStart, c.selEnd);
    MemoryByteClipboard clip;
    clip.Put({0xAA, 0xBB}, "AA BB ");
    ASSERT_TRUE(view.Paste(clip));
    EXPECT_EQ(view.Data(), c.want) << c.caret;
  }
}

TEST(ByteViewModel, PasteOfForeignTextInsertsItsCharacters) {
  ByteViewModel view;
  view.SetData(Bytes{0});
  MemoryByteClipboard clip;
  // With no bytes on offer, Paste has to fall back to the text.
  clip.PutTextOnly("hi");
  ASSERT_TRUE(view.Paste(clip));
  EXPECT_EQ(view.Data(), (Bytes{'h', 'i', 0}));
}

TEST(ByteViewModel, CutDeleteAndSelectAll) {
  ByteViewModel view;
  view.SetData(Range(6));
  MemoryByteClipboard clip;
  EXPECT_FALSE(view.Cut(clip));
  EXPECT_FALSE(view.Delete());

  // Reversed on purpose: bytes 1 to 3 must go, and the caret must land on the smaller index.
  view.SetSel(4, 1);
  ASSERT_TRUE(view.Cut(clip));
  EXPECT_EQ(*clip.GetBytes(), (Bytes{1, 2, 3}));
  EXPECT_EQ(view.Data(), (Bytes{0, 4, 5}));
  EXPECT_EQ(view.Caret(), 1);
  EXPECT_FALSE(view.HasSelection());

  view.SelectAll();
  EXPECT_EQ(view.GetSel(), std::make_pair(0, 3));
  ASSERT_TRUE(view.Delete());
  EXPECT_TRUE(view.Data().empty());
  EXPECT_FALSE(view.Paste(clip));  // editing needs data
}

TEST(ByteViewModel, ScrollingStaysInsideTheData) {
  ByteViewModel view;
  view.SetData(Range(100));  // 13 rows of 8
  view.SetClientRows(5);
  view.SetCaret(2, ByteColumn::HexHigh);
  view.Scroll(ByteScroll::PageDown);
  EXPECT_EQ(view.Top(), 40);
  EXPECT_EQ(view.Caret(), 42);  // follows the rows
  // Row 5 + 5 = 10 is cut to 13 - 5 = 8, so the top moves 24 bytes and takes the caret from 42 to
  // 66.
  view.Scroll(ByteScroll::PageDown);
  EXPECT_EQ(view.Top(), 64);  // last page: rows 8 to 12
  EXPECT_EQ(view.Top() % 8, 0);
  view.Scroll(ByteScroll::LineDown);
  EXPECT_EQ(view.Top(), 64);
  view.Scroll(ByteScroll::Thumb, 100);
  EXPECT_EQ(view.Top(), 64);
  // From here the top moves back to row 3 while the caret must hold at 66.
  view.SetKeepCaret(true);
  view.Scroll(ByteScroll::PageUp);
  EXPECT_EQ(view.Top(), 24);
  EXPECT_EQ(view.Caret(), 66);
  view.SetKeepCaret(false);
  view.Scroll(ByteScroll::LineUp);
  EXPECT_EQ(view.Top(), 16);

  view.SetBytesPerRow(16);  // 7 rows: all fit in... five, so top row 2 at most
  EXPECT_EQ(view.Top(), 16);
  // All 7 rows now fit, so the highest top row becomes 0 and the view is pulled back to the start.
  view.SetClientRows(20);
  EXPECT_EQ(view.Top(), 0);
}

TEST(ByteViewModel, MouseSelection) {
  ByteViewModel view;
  view.SetData(Range(20));
  view.MouseDown(ByteHit{3, ByteColumn::HexLow}, false, true);
  EXPECT_EQ(view.Caret(), 3);
  EXPECT_TRUE(view.Dragging());
  // The hex hit includes byte 6, hence the end of 7. The next drag hits the length itself and must
  // not go beyond it.
  view.MouseDrag(ByteHit{6, ByteColumn::HexHigh});
  EXPECT_EQ(view.GetSel(), std::make_pair(3, 7));
  view.MouseDrag(ByteHit{20, ByteColumn::HexLow});
  EXPECT_EQ(view.GetSel(), std::make_pair(3, 20));
  view.MouseUp();

  // The shift press starts from the caret, which dragging left at 3. A character hit excludes its
  // own byte, so the end is 10.
  view.MouseDown(ByteHit{10, ByteColumn::Chars}, true, false);
  EXPECT_EQ(view.GetSel(), std::make_pair(3, 10));
  view.MouseDown(ByteHit{1, ByteColumn::Chars}, false, false);
  EXPECT_FALSE(view.HasSelection());
  // A press beside the bytes must leave the caret where it was.
  view.MouseDown(std::nullopt, false, true);
  EXPECT_EQ(view.Caret(), 1);
}

}  // namespace
}  // namespace qrv
