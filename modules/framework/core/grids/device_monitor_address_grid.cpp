/*
 * Keeps a list of monitor entries as editable rows in which one address appears twice: zero-based
 * in hex, and one-based in decimal behind a kind digit. LoadRows and Paste bring entries in
 * through ShowEntry; Entries and CopySelected take them out through RowEntry. A finished edit goes
 * through CheckFailure first, and OnEditFinish then rewrites the other address column so the two
 * agree. The m_editable flag gates keyboard, mouse and menu input, and the owner hears of edits
 * through Notify.
 */
#include "modules/framework/core/grids/device_monitor_address_grid.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

namespace {

constexpr std::size_t kClipEntryBytes = 6;
constexpr std::uint32_t kAddressesPerDigit = 100000;

// Blank, unreadable or over-large cells count as 0, which lets the amount sums run over unfilled
// rows.
int CellNumber(const std::string& text) {
  const auto value = DecimalCellValue(text);
  return value && *value <= 0xFFFF ? static_cast<int>(*value) : 0;
}

bool IsHexText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

// Six-digit text loses its kind digit, and the rest is one-based: "400001" gives 0 and "465536"
// gives 65535. The result is empty outside 1 to 65536, which also keeps the subtraction from going
// below 0.
std::optional<std::uint16_t> DecimalAddressValue(const std::string& text) {
  const auto value = DecimalCellValue(text.size() == 6 ? text.substr(1) : text);
  if (!value || *value < 1 || *value > 0x10000) return std::nullopt;
  return static_cast<std::uint16_t>(*value - 1);
}

// The reverse of DecimalAddressValue: digit 4 and address 255 give "400256". The sum is done in
// int, so address 65535 becomes 65536 and does not wrap to 0.
std::string DecimalAddressText(int kindDigit, std::uint16_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%1d%05d", kindDigit % 10, address + 1);
  return text;
}

// Only the low 16 bits survive, so "12345" gives 0x2345; text without a leading hex digit gives 0.
// CheckFailure limits typed text to four digits before it gets here.
std::uint16_t HexAddressValue(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::size_t at = upper.rfind("0X", 0) == 0 ? 2 : 0;
  std::uint32_t value = 0;
  for (; at < upper.size() && std::isxdigit(static_cast<unsigned char>(upper[at])); ++at) {
    value = (value << 4) | static_cast<std::uint32_t>(std::stoi(upper.substr(at, 1), nullptr, 16));
  }
  return static_cast<std::uint16_t>(value);
}

// The grid holds a reference to kind, which must therefore outlive it. Rows are capped at
// kMonitorEntries because LoadRows reads one array element per row.
MonitorAddressGrid::MonitorAddressGrid(const MonitorKind& kind) : m_kind(kind) {
  SetGridSize(4, std::min(kind.entries, kMonitorEntries));
  const int headings[] = {kind.stationHeading, kind.hexHeading, kind.decimalHeading,
                          kind.amountHeading};
  const char* masks[] = {"999", "aaaa", "999999", "999"};
  const int widths[] = {70, 70, 70, 65};
  for (int c = 0; c < 4; ++c) {
    SetHeading(c, {kind.Text(headings[c])});
    SetColumnWidth(c, widths[c]);
    for (int r = 0; r < Rows(); ++r) {
      Cell(c, r).kind = CellKind::Edit;
      Cell(c, r).mask = masks[c];
    }
  }
  for (int r = 0; r < Rows(); ++r) SetSideText(r, std::to_string(r + 1));
  sideWidth = kind.addressSideWidth;
  SetEditable(true);
}

// Sets the flag and the colours only. The input handlers test the flag themselves, while LoadRows
// still fills a locked grid.
void MonitorAddressGrid::SetEditable(bool editable) {
  m_editable = editable;
  for (int c = 0; c < Columns(); ++c) {
    for (int r = 0; r < Rows(); ++r) {
      Cell(c, r).textColour = editable ? kRgbBlack : kLockedText;
      Cell(c, r).backColour = editable ? Rgb{255, 255, 255} : kLockedBack;
    }
  }
}

void MonitorAddressGrid::EmptyRow(int row) {
  for (int c = 0; c < Columns(); ++c) SetText(c, row, "");
}

void MonitorAddressGrid::ShowEntry(int row, const MonitorEntry& entry) {
  if (entry.Empty()) return EmptyRow(row);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", entry.address);
  SetText(kStation, row, std::to_string(entry.station));
  SetText(kHex, row, hex);
  SetText(kDecimal, row, DecimalAddressText(entry.kindDigit, entry.address));
  SetText(kAmount, row, std::to_string(entry.amount));
}

void MonitorAddressGrid::LoadRows(const std::array<MonitorEntry, kMonitorEntries>& list) {
  for (int r = 0; r < Rows(); ++r) ShowEntry(r, list[r]);
  Redraw();
}

// The hex cell wins when both addresses are filled; the decimal cell is the fallback. The kind
// digit comes only from six-digit decimal text and is 0 otherwise.
MonitorEntry MonitorAddressGrid::RowEntry(int row) const {
  MonitorEntry entry;
  entry.station = CellNumber(Text(kStation, row));
  entry.amount = CellNumber(Text(kAmount, row));
  const std::string& hex = Text(kHex, row);
  const std::string& decimal = Text(kDecimal, row);
  if (!hex.empty()) {
    entry.address = HexAddressValue(hex);
  } else if (auto value = DecimalAddressValue(decimal)) {
    entry.address = *value;
  }
  entry.kindDigit = decimal.size() == 6 ? decimal[0] - '0' : 0;
  return entry;
}

// A row needs a station, an amount and at least one of the two addresses. Skipped rows leave no
// gap, so a position in the result need not be the row number.
std::vector<MonitorEntry> MonitorAddressGrid::Entries() const {
  std::vector<MonitorEntry> entries;
  for (int r = 0; r < Rows(); ++r) {
    if (Text(kStation, r).empty() || Text(kAmount, r).empty()) continue;
    if (Text(kHex, r).empty() && Text(kDecimal, r).empty()) continue;
    entries.push_back(RowEntry(r));
  }
  return entries;
}

std::vector<int> MonitorAddressGrid::SelectedRows() const {
  if (m_selected.empty()) return {CurrentRow()};
  return m_selected;
}

// Leaves out the row being edited, so that its old amount is not added to the new one in
// CheckFailure.
int MonitorAddressGrid::AmountsExcept(int row) const {
  int sum = 0;
  for (int r = 0; r < Rows(); ++r) {
    if (r != row) sum += CellNumber(Text(kAmount, r));
  }
  return sum;
}

void MonitorAddressGrid::DoubleClick(int column, int row) {
  if (!m_editable || !Valid(column, row)) return;
  // The number of points taken by the rows above, which is where this row's points start: with
  // amounts 10 and 20 above it, the third row reports 30.
  int above = 0;
  for (int r = 0; r < row; ++r) above += CellNumber(Text(kAmount, r));
  GotoCell(column, row);
  NotifyWith(m_kind.entryMessage, row, above);
  StartEdit(column, row);
}

void MonitorAddressGrid::OnKeyDown(int& key) {
  if (!m_editable || key != kKeyDelete) return;
  for (int row : SelectedRows()) {
    if (row >= 0 && row < Rows()) EmptyRow(row);
  }
  Redraw();
  Notify(CurrentColumn(), CurrentRow());
  key = 0;
}

void MonitorAddressGrid::OnCharDown(int& character) {
  // Ctrl+C, Ctrl+V and Ctrl+X reach the clipboard through the window.
  if (!m_editable || character == 3 || character == 22 || character == 24) return;
  if (character < 32 || character == kKeyDelete) return;
  if (StartEdit(CurrentColumn(), CurrentRow(), character)) Notify(CurrentColumn(), CurrentRow());
}

bool MonitorAddressGrid::OnEditStart(int, int) { return m_editable; }

// Returns the message id of the broken rule, or nothing when the text passes. Empty text does not
// reach it, as OnEditFinish accepts that beforehand.
std::optional<int> MonitorAddressGrid::CheckFailure(int column, int row,
                                                    const std::string& text) const {
  switch (column) {
    case kStation: {
      const auto value = DecimalCellValue(text);
      if (!value || *value < 1 || *value > static_cast<std::uint32_t>(m_kind.stationMax))
        return m_kind.stationRangeMessage;
      return std::nullopt;
    }
    case kHex:
      if (!IsHexText(text) || text.size() > 4) return m_kind.hexRangeMessage;
      return std::nullopt;
    case kDecimal: {
      const auto value = DecimalCellValue(text);
      // Each kind digit opens its own range of 65536 one-based addresses: digit 4 allows 400001 to
      // 465536. Text may fall in the range of either of the kind's two digits.
      auto within = [&](int digit) {
        const std::uint32_t base = static_cast<std::uint32_t>(digit) * kAddressesPerDigit;
        return value && *value >= base + 1 && *value <= base + 0x10000;
      };
      if (!within(m_kind.lowDigit) && !within(m_kind.highDigit)) return m_kind.decimalRangeMessage;
      return std::nullopt;
    }
    case kAmount: {
      const auto value = DecimalCellValue(text);
      // Besides its own limit of 100, an amount must leave the total of all rows within
      // kMonitorPoints.
      if (!value || *value < 1 || *value > 100 ||
          *value + static_cast<std::uint32_t>(AmountsExcept(row)) > kMonitorPoints) {
        return m_kind.amountRangeMessage;
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// Returning false refuses the text after the message has been shown. Cancelled or empty text is
// accepted without a check and leaves the other address column alone.
bool MonitorAddressGrid::OnEditFinish(int column, int row, const std::string& text,
                                      bool cancelled) {
  if (cancelled || text.empty()) return true;
  if (auto failure = CheckFailure(column, row, text)) {
    ShowMessage(*failure, m_kind.Text(*failure));
    return false;
  }
  if (column == kHex) {
    // Hex text carries no kind digit, so the kind supplies one: with digit 4, "00FF" turns into
    // "400256".
    SetText(kDecimal, row, DecimalAddressText(m_kind.hexKindDigit, HexAddressValue(text)));
  } else if (column == kDecimal) {
    char hex[8];
    // The dereference relies on CheckFailure having passed: what is left after the kind digit is
    // then within 1 to 65536, so a value exists.
    std::snprintf(hex, sizeof hex, "%04X", *DecimalAddressValue(text));
    SetText(kHex, row, hex);
  }
  if (text != TextBeforeEdit()) Notify(column, row);
  return true;
}

std::vector<std::uint8_t> MonitorAddressGrid::CopySelected() const {
  const std::vector<int> rows = SelectedRows();
  // The first four bytes are held for the count, which is known only after the loop because rows
  // outside the grid are skipped.
  std::vector<std::uint8_t> body(4, 0);
  std::uint32_t count = 0;
  for (int row : rows) {
    if (row < 0 || row >= Rows()) continue;
    // A row without a station is still copied, as six zero bytes, so the rows after it keep their
    // distance when pasted.
    std::uint8_t entry[kClipEntryBytes] = {};
    if (!Text(kStation, row).empty()) {
      const MonitorEntry e = RowEntry(row);
      const std::string& decimal = Text(kDecimal, row);
      entry[0] = static_cast<std::uint8_t>(e.amount);
      entry[1] = static_cast<std::uint8_t>(e.station);
      entry[2] = static_cast<std::uint8_t>(e.address & 0xFF);
      entry[3] = static_cast<std::uint8_t>(e.address >> 8);
      entry[4] = static_cast<std::uint8_t>(
          !decimal.empty() && std::isdigit(static_cast<unsigned char>(decimal[0])) ? decimal[0] - '0'
                                                                                   : 0);
    }
    body.insert(body.end(), entry, entry + kClipEntryBytes);
    ++count;
  }
  for (int i = 0; i < 4; ++i) body[i] = static_cast<std::uint8_t>(count >> (8 * i));
  return body;
}

// Copies before clearing, since CopySelected reads the cells that EmptyRow wipes.
std::vector<std::uint8_t> MonitorAddressGrid::CutSelected() {
  std::vector<std::uint8_t> body = CopySelected();
  for (int row : SelectedRows()) {
    if (row >= 0 && row < Rows()) EmptyRow(row);
  }
  Redraw();
  return body;
}

bool MonitorAddressGrid::Paste(const std::vector<std::uint8_t>& body) {
  if (body.size() < 4) return false;
  const std::int32_t count = static_cast<std::int32_t>(body[0] | body[1] << 8 | body[2] << 16 |
                                                       static_cast<std::uint32_t>(body[3]) << 24);
  // Dividing the body length avoids multiplying an untested count, which could overflow. A body of
  // 16 bytes has room for (16 - 4) / 6 = 2 entries, so a count of 3 is refused before any row
  // changes.
  if (count < 0 || (body.size() - 4) / kClipEntryBytes < static_cast<std::size_t>(count)) {
    return false;
  }
  if (m_selected.empty()) return true;  // no row selected: nothing filled
  // Filling starts at the topmost selected row and runs on downwards, however many rows are
  // selected; entries that would pass the last row are dropped.
  int row = *std::min_element(m_selected.begin(), m_selected.end());
  for (std::int32_t i = 0; i < count && row < Rows(); ++i, ++row) {
    const std::uint8_t* e = body.data() + 4 + kClipEntryBytes * i;
    ShowEntry(row, {e[0], e[1], static_cast<std::uint16_t>(e[2] | e[3] << 8), e[4]});
  }
  Redraw();
  Notify(0, 0);
  return true;
}

std::vector<MonitorAddressGrid::MenuItem> MonitorAddressGrid::ContextMenu(
    bool clipboardHasFormat) const {
  // A kind whose clipboard format is 0 gets no menu either.
  if (!m_editable || !m_kind.clipboardFormat) return {};
  std::vector<MenuItem> items;
  for (int id : {IDS_MON_MENU_CUT, IDS_MON_MENU_COPY}) items.push_back({id, DeviceMonitorText(id)});
  if (clipboardHasFormat) items.push_back({IDS_MON_MENU_PASTE, DeviceMonitorText(IDS_MON_MENU_PASTE)});
  return items;
}

}  // namespace fw
