/*
 * Computes node positions from a count and a width alone, then answers clicks and scroll size from
 * the resulting slots. Slot order is node order, so a hit's index is the node's index.
 */
#include "modules/framework/core/document/node_view_geometry.h"

#include <cstdio>

#include "common/core/net/ipv4_text.h"

namespace fw {

std::vector<NodeSlot> LayoutNodes(int count, int clientWidth) {
  std::vector<NodeSlot> slots;
  if (clientWidth < kNodeViewMinWidth || count < 1) return slots;
  int column = 0;
  int row = 0;
  for (int i = 0; i < count; ++i) {
    NodeSlot slot;
    ++column;
    // Each column takes 100 units and 60 are kept free. At width 460 columns 1 to 4 fit, since 400
    // is not above 400, and the fifth node starts a new row at column 1.
    if (100 * column > clientWidth - 60 && column > 1) {
      column = 1;
      ++row;
      slot.startsRow = true;
      slot.joinAtRight = (row % 2) == 1;
    }
    slot.column = column;
    slot.row = row;
    slot.iconX = 100 * column - 40;
    slot.rowTop = 150 * row;
    slot.area = {100 * column - 40, slot.rowTop + 30, 100 * column + 8, slot.rowTop + 125};
    slots.push_back(slot);
  }
  return slots;
}

int HitTestNodes(const std::vector<NodeSlot>& slots, int x, int y) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].area.ContainsStrictly(x, y)) return static_cast<int>(i);
  }
  return -1;
}

int RowBreaks(const std::vector<NodeSlot>& slots) {
  // Rows count from 0, so the last slot's row equals the number of breaks.
  return slots.empty() ? 0 : slots.back().row;
}

std::string NodeIndexText(int index) {
  char text[16];
  std::snprintf(text, sizeof text, "#%03d", index);
  return text;
}

std::string MacText(const MacAddress& mac) {
  char text[24];
  std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2],
                mac[3], mac[4], mac[5]);
  return text;
}

std::string FirmwareText(std::uint16_t word) {
  char text[16];
  std::snprintf(text, sizeof text, "%x.%02x", word >> 8, word & 0xFF);
  return text;
}

std::string NodeToolTip(const std::string& name, std::uint32_t ip, const MacAddress& mac) {
  return name + "\nIP: " + qrv::Ipv4Text(ip) + "\nMAC: " + MacText(mac);
}

}  // namespace fw
