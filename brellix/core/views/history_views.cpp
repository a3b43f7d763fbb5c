/*
 * Turns the raw history area of a COM port into rows of sent and received frames, and shows the
 * communication-state registers of an item set's four tables. For the history, RecordCount decodes
 * the area and keeps the frames; Row, RowImage and Edit read only that copy, so they show the
 * state of the last refill. The state view keeps nothing and reads the records in each call, and
 * its Edit can move a table's register range.
 */
#include "brellix/core/views/history_views.h"

#include <cstdio>
#include <cstdlib>

namespace blx::views {

std::vector<HistoryFrame> DecodeHistory(const HistoryArea& area, bool* tooMany) {
  std::vector<HistoryFrame> frames;
  // The frame count is big-endian in head bytes 4 and 5: 0x02 0xAA is 682, the largest count
  // accepted.
  const int count = (area.head[4] << 8) | area.head[5];
  if (tooMany) *tooMany = count > kMaxHistoryFrames;
  if (count > kMaxHistoryFrames) return frames;
  std::size_t at = 0;
  for (int k = 0; k < count; ++k) {
    if (at + 2 > area.data.size()) break;
    // Each record starts with a big-endian word: the top 2 bits are the direction, the low 14 the
    // length. 0x80 0x05 is direction 2 with 5 bytes, a sent frame; 0x40 0x03 is direction 1 with 3
    // bytes, a received one.
    const unsigned header = (area.data[at] << 8) | area.data[at + 1];
    const unsigned direction = header >> 14, length = header & 0x3FFF;
    if (direction == 0 || direction == 3) break;
    at += 2;
    // Checked before the copy, so a damaged length cannot read past the area.
    if (at + length > area.data.size()) break;
    if (length > 0) frames.push_back({direction == 2, {area.data.begin() + at, area.data.begin() + at + length}});
    at += length;
  }
  return frames;
}

std::vector<ColumnSpec> CViewHistCOM::Columns() {
  return {{0, "*", 30},
          {17, "No.", 40},
          {38, "TX/RX", 50},
          {m_port == 1 ? 39 : 40, m_port == 1 ? "COM1 History Data" : "COM2 History Data", 120, true, kBlack,
           Align::Left}};
}

// Must run before the other row methods, as it replaces the frames they index. When the count is
// too high the user gets a message and the list stays empty.
int CViewHistCOM::RecordCount() {
  bool tooMany = false;
  m_frames = DecodeHistory(m_areas.History(m_port), &tooMany);
  if (tooMany) m_notifier.Message(4);
  return static_cast<int>(m_frames.size());
}

bool CViewHistCOM::Row(int i, std::vector<ListCell>& cells) {
  if (i < 0 || i >= static_cast<int>(m_frames.size())) return false;
  const HistoryFrame& frame = m_frames[i];
  std::string hex;
  for (std::uint8_t b : frame.bytes) {
    // Two hex digits, a space and the terminating zero fill the 4 characters exactly.
    char text[4];
    std::snprintf(text, sizeof text, "%02X ", b);
    hex += text;
  }
  const Colour colour = frame.tx ? kBlue : kRed;
  cells = {{Format("%d", i + 1)}, {frame.tx ? "TX" : "RX", colour, kWhite}, {hex, colour, kWhite}};
  return true;
}

// Image 1 marks a received frame; sent frames and rows out of range get 0.
int CViewHistCOM::RowImage(int i) { return i >= 0 && i < static_cast<int>(m_frames.size()) && !m_frames[i].tx ? 1 : 0; }

WindowChange CViewHistCOM::Edit(int row, ViewDialogs& dialogs) {
  if (row >= 0 && row < static_cast<int>(m_frames.size())) dialogs.HexView(m_frames[row].bytes);
  return {};
}

// --- Communication state of an item set

std::vector<ColumnSpec> CViewModAdvCnt::Columns() {
  return {{0, "*", 30}, {87, "Modbus Item", 150}, {88, "Item Count", 150}, {172, "Communication State", 330, true}};
}

// One row for each of the four tables, or none when the selected set does not exist.
int CViewModAdvCnt::RecordCount() { return m_parts.records.ModbusAdvances().Get(m_parts.selection.item) ? 4 : 0; }

bool CViewModAdvCnt::Row(int t, std::vector<ListCell>& cells) {
  const int set = m_parts.selection.item;
  const ModAdv* m = m_parts.records.ModbusAdvances().Get(set);
  if (!m || t < 0 || t > 3) return false;
  static const char* const kNames[4] = {"Read Bit", "Read Word", "Write Bit", "Write Word"};
  const int count = m_parts.records.GetModbusAdvanceItemCount(set, t);
  // The text numbers 89 to 92 follow the order of kNames.
  cells = {{UiTextOr(m_parts.notifier, 89 + t, kNames[t])}, {Format("%d", count)}};
  if (count != 0) {
    const int base = m->tables[static_cast<std::size_t>(t)].StateRegister;
    char text[48];
    // A table's state takes 16 registers from its base: base 100 shows as "D100 ~ D115". A table
    // without items gets no such cell.
    std::snprintf(text, sizeof text, "D%d ~ D%d", base, base + 15);
    cells.push_back({text});
  }
  return true;
}

WindowChange CViewModAdvCnt::Edit(int row, ViewDialogs& dialogs) {
  const int set = m_parts.selection.item;
  ModAdv* m = m_parts.records.ModbusAdvances().Get(set);
  // A table without items shows no range, so there is none to edit.
  if (!m || row < 0 || row > 3 || m_parts.records.GetModbusAdvanceItemCount(set, row) == 0) return {};
  ModAdvTable& table = m->tables[static_cast<std::size_t>(row)];
  std::string start = Format("%d", table.StateRegister);
  // The dialog gets the present base as text and changes it in place; false leaves the table
  // untouched.
  if (!dialogs.ComStatus(start)) return {};
  const auto base = static_cast<std::uint16_t>(std::strtoul(start.c_str(), nullptr, 10));
  // A moved range must reach the file: otherwise closing loses it unasked.
  if (base != table.StateRegister) m_parts.side.SetModifiedFlag();
  table.StateRegister = base;
  return {};
}

}  // namespace blx::views
