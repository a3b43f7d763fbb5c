// Where the node view places devices and which one a point hits.
#include <gtest/gtest.h>

#include "modules/framework/core/document/node_view_geometry.h"

namespace {

// Checks how a node count and a view width become slots, and how those slots serve row breaks and
// hit testing. Slots come in node order, so a hit returns the slot's index, or -1 for a miss. The
// text helpers are checked apart from any layout.
TEST(NodeViewLayout, NarrowViewOrEmptyTableShowsNothing) {
  EXPECT_TRUE(fw::LayoutNodes(5, 159).empty());
  EXPECT_TRUE(fw::LayoutNodes(0, 800).empty());
  EXPECT_EQ(fw::LayoutNodes(1, 160).size(), 1u);
}

TEST(NodeViewLayout, Width400PutsThreeNodesARowAndAlternatesTheJoins) {
  auto slots = fw::LayoutNodes(7, 400);
  ASSERT_EQ(slots.size(), 7u);
  struct Expect { int column, row, iconX; bool startsRow, joinAtRight; };
  const Expect table[] = {{1, 0, 60, false, false}, {2, 0, 160, false, false},
                          {3, 0, 260, false, false}, {1, 1, 60, true, true},
                          {2, 1, 160, false, false}, {3, 1, 260, false, false},
                          {1, 2, 60, true, false}};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slots[i].column, table[i].column);
    EXPECT_EQ(slots[i].row, table[i].row);
    EXPECT_EQ(slots[i].iconX, table[i].iconX);
    EXPECT_EQ(slots[i].startsRow, table[i].startsRow);
    // The join side is compared only where a slot starts a row; elsewhere the table's false is
    // just a filler.
    if (slots[i].startsRow) { EXPECT_EQ(slots[i].joinAtRight, table[i].joinAtRight); }
  }
  EXPECT_EQ(slots[3].area, (fw::ViewRect{60, 180, 108, 275}));
  EXPECT_EQ(slots[3].BusY(), 300);
  // Seven nodes at three a row fill rows of 3, 3 and 1, hence two breaks.
  EXPECT_EQ(fw::RowBreaks(slots), 2);
}

TEST(NodeViewLayout, HitTestingIsStrictlyInsideTheArea) {
  auto slots = fw::LayoutNodes(4, 400);
  struct Case { int x, y, node; };
  // Node 0 covers x 60 to 108 and y 30 to 125. Points on those edges miss, while 61,31 and 107,124
  // hit.
  const Case cases[] = {{61, 31, 0},   {107, 124, 0}, {60, 80, -1},  {108, 80, -1},
                        {80, 30, -1},  {80, 125, -1}, {200, 100, 1}, {80, 200, 3},
                        {130, 80, -1}, {360, 80, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(fw::HitTestNodes(slots, c.x, c.y), c.node) << c.x << "," << c.y;
  }
}

TEST(NodeViewTexts, LabelsAndTooltip) {
  EXPECT_EQ(fw::NodeIndexText(0), "#000");
  EXPECT_EQ(fw::NodeIndexText(253), "#253");
  EXPECT_EQ(fw::FirmwareText(0x0105), "1.05");
  // The low byte prints as two lowercase hex digits, so 0x0A gives "0a", not "10".
  EXPECT_EQ(fw::FirmwareText(0x020A), "2.0a");
  EXPECT_EQ(fw::NodeToolTip("Line 3", 0x7F000002, {0x00, 0x18, 0x23, 0x40, 0x0a, 0xFF}),
            "Line 3\nIP: 127.0.0.2\nMAC: 00:18:23:40:0A:FF");
}

}  // namespace
