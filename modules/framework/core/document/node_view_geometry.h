// Where the node view puts each found device: icons hung on a serpentine
// bus line, three rows of text under each icon, and the area that a click or
// a tooltip answers to. Drawing and hit testing share these numbers, in
// logical units (one unit is one pixel on a 96 dots-per-inch screen).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

struct ViewRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  // Strictly inside: a point on the border belongs to no node.
  bool ContainsStrictly(int x, int y) const {
    return x > left && x < right && y > top && y < bottom;
  }
  bool operator==(const ViewRect&) const = default;
};

struct NodeSlot {
  int column = 1;  // from 1
  int row = 0;     // from 0
  int iconX = 0;   // left edge of the icon
  int rowTop = 0;  // 150 * row
  ViewRect area;   // what a click and the tooltip answer to
  bool startsRow = false;
  // For a node that starts a row: the segment that joins the previous bus
  // line runs at the right end (rows 1, 3, ...) or the left end (2, 4, ...).
  bool joinAtRight = false;

  int BusY() const { return rowTop + 150; }
};

// The background under a selected node's labels (white text on it).
struct NodeColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const NodeColour&) const = default;
};
inline constexpr NodeColour kSelectedNodeBackground{32, 96, 192};

inline constexpr int kNodeViewMinWidth = 160;
inline constexpr int kBusMargin = 30;

// Places count nodes for a client area clientWidth wide; empty when the view
// is narrower than kNodeViewMinWidth (nothing is drawn then).
std::vector<NodeSlot> LayoutNodes(int count, int clientWidth);
// The node whose area holds the point strictly, or -1.
int HitTestNodes(const std::vector<NodeSlot>& slots, int x, int y);
// Rows after the first, for the scroll size.
int RowBreaks(const std::vector<NodeSlot>& slots);

// The texts under an icon and in its tooltip.
std::string NodeIndexText(int index);            // "#007"
std::string MacText(const MacAddress& mac);      // "00:18:23:40:02:09"
std::string FirmwareText(std::uint16_t word);    // 0x020A -> "2.0a"
std::string NodeToolTip(const std::string& name, std::uint32_t ip, const MacAddress& mac);

// Logical units per device pixel for a screen of this many dots per inch:
// the view is laid out for 96.
inline double NodeViewScale(int dotsPerInch) { return dotsPerInch > 0 ? dotsPerInch / 96.0 : 1.0; }

}  // namespace fw
