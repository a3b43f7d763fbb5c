/*
 * Lays the entries of a monitor list out as one row per point and fills in addresses and values
 * from raw register bytes. The constructor fixes columns, headings and formats from the kind;
 * after that ShowValues rewrites the rows at each showing, using the format chosen in each row and
 * the entry marked by Highlight. Paint is the one place that sets text colours, so changes of the
 * enabled state and of the marking both go through it.
 */
#include "modules/framework/core/grids/device_monitor_value_grid.h"

#include <algorithm>
#include <cstdio>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/core/grids/device_monitor_address_grid.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

// Decimal is signed, so 0xFFFF gives "K-1" and 0x8000 gives "K-32768". Binary puts a space after
// each group of four bits except the last. A format other than "Dec" or "Bin" falls back to hex.
std::string WordText(std::uint16_t value, const std::string& format) {
  char text[32];
  if (format == "Dec") {
    std::snprintf(text, sizeof text, "K%d", static_cast<int>(static_cast<std::int16_t>(value)));
  } else if (format == "Bin") {
    std::string bits = "B";
    for (int b = 15; b >= 0; --b) {
      bits += ((value >> b) & 1) ? '1' : '0';
      if (b % 4 == 0 && b > 0) bits += ' ';
    }
    return bits;
  } else {
    std::snprintf(text, sizeof text, "H%04X", value);
  }
  return text;
}

std::vector<std::string> WordTextSamples() {
  std::vector<std::string> samples;
  // 0x8000 is among the values because it has the longest decimal text, with a sign and five
  // digits.
  for (const char* format : {"Hex", "Dec", "Bin"})
    for (std::uint16_t value : {0x0000, 0x8000, 0xFFFF}) samples.push_back(WordText(value, format));
  return samples;
}

// The kind is kept by reference, so it must outlive the grid.
MonitorValueGrid::MonitorValueGrid(const MonitorKind& kind) : m_kind(kind) {
  SetGridSize(kind.words ? 5 : 4, kMonitorPoints);
  SetHeading(kStation, {kind.Text(kind.stationHeading)});
  SetHeading(kHex, {kind.Text(kind.hexHeading)});
  SetHeading(kDecimal, {kind.Text(kind.decimalHeading)});
  SetHeading(kValue, {kind.Text(kind.words ? kind.presentHeading : kind.bitStatusHeading)});
  for (int c = 0; c < 3; ++c) SetColumnWidth(c, 70);
  SetColumnWidth(kValue, kind.words ? 120 : 80);
  if (kind.words) {
    SetHeading(kFormat, {kind.Text(kind.formatHeading)});
    SetColumnWidth(kFormat, 60);
  }
  for (int r = 0; r < Rows(); ++r) {
    SetSideText(r, std::to_string(r + 1));
    Cell(kValue, r).backColour = kRgbYellow;
    if (kind.words) {
      GridCell& format = Cell(kFormat, r);
      format.kind = CellKind::DropList;
      format.options = {"Hex", "Dec", "Bin"};
      format.text = "Hex";
    }
    Paint(r, false);
  }
}

std::vector<std::string> MonitorValueGrid::WidestTexts(int column) const {
  if (column != kValue) return {};
  return m_kind.words ? WordTextSamples() : std::vector<std::string>{"0", "1", "X"};
}

void MonitorValueGrid::SetEnabled(bool enabled) {
  m_enabled = enabled;
  // Which rows are marked is stored nowhere but in their background, so it is read back from there
  // to keep the marking while the text colours change.
  for (int r = 0; r < Rows(); ++r) Paint(r, Cell(kStation, r).backColour == kHighlight);
  Redraw();
}

void MonitorValueGrid::Highlight(int entry, int firstRow) {
  m_highlighted = entry;
  // A row outside the grid falls back to the top. The colours stay as they are until ShowValues
  // paints the rows again.
  m_topRow = firstRow >= 0 && firstRow < Rows() ? firstRow : 0;
  if (scrollTo) scrollTo(m_topRow);
}

void MonitorValueGrid::Paint(int row, bool highlighted) {
  for (int c = 0; c < 3; ++c) Cell(c, row).backColour = highlighted ? kHighlight : kWhite;
  for (int c = 0; c < Columns(); ++c) {
    Cell(c, row).textColour = !m_enabled ? kRgbGreyText
                              : c == kValue ? kRgbRed
                                            : kRgbBlack;
  }
}

std::string MonitorValueGrid::ValueText(int row, int point,
                                        std::span<const std::uint8_t> values) const {
  if (!m_kind.words) return PointBit(values, point) ? "1" : "0";
  const std::size_t at = static_cast<std::size_t>(point) * 2;
  // A word past the end of the received bytes shows as 0.
  const std::uint16_t word = at + 1 < values.size() ? GetBE16(values.data() + at) : 0;
  return WordText(word, Text(kFormat, row));
}

void MonitorValueGrid::ShowValues(const std::array<MonitorEntry, kMonitorEntries>& list,
                                  std::span<const std::uint8_t> values,
                                  std::span<const std::uint8_t> validity) {
  // The row is also the point's number in both register areas, because skipped entries use up no
  // row. With amounts 3 and 2, the second entry fills rows 3 and 4 and its first word is at bytes
  // 6 and 7.
  int row = 0;
  for (int e = 0; e < std::min(m_kind.entries, kMonitorEntries) && row < Rows(); ++e) {
    const MonitorEntry& entry = list[e];
    if (entry.station == 0 || entry.amount == 0) continue;
    // A list read from the device may add up to more points than there are rows.
    for (int i = 0; i < entry.amount && row < Rows(); ++i, ++row) {
      // The sum is cut to 16 bits, so an entry that runs past 0xFFFF continues at 0.
      const std::uint16_t address = static_cast<std::uint16_t>(entry.address + i);
      char hex[8];
      const bool valid = PointBit(validity, row);
      std::snprintf(hex, sizeof hex, valid ? "%04XH" : "%04X", address);
      SetText(kStation, row, std::to_string(entry.station));
      SetText(kHex, row, hex);
      SetText(kDecimal, row, DecimalAddressText(entry.kindDigit, address));
      SetText(kValue, row, valid ? ValueText(row, row, values) : "X");
      Paint(row, e == m_highlighted);
    }
  }
  // Only columns up to kValue are emptied, so the format chosen in a row outlasts a shorter list.
  for (; row < Rows(); ++row) {
    for (int c = 0; c <= kValue; ++c) SetText(c, row, "");
    Paint(row, false);
  }
  Redraw();
}

void MonitorValueGrid::Clear() {
  for (int r = 0; r < Rows(); ++r) {
    for (int c = 0; c <= kValue; ++c) SetText(c, r, "");
  }
  Redraw();
}

}  // namespace fw
