/*
 * Shows the monitored devices as a five-column grid, one entry per row. Loading fills the rows
 * from a monitor list, drop lists let the user change them, and StoreEntries turns the texts back
 * into entries. Each poll goes through RefreshValues, which fills the bit status and present value
 * cells. m_codes keeps each row's kind code beside the text, because an unknown kind shows only
 * "?" and could not be recovered from that.
 */
#include "modules/kq10/core/io_monitor_grid.h"

#include <cstdio>

#include "common/core/grid/cell_text_checks.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

namespace {

constexpr const char* kUnknownKind = "?";
const fw::Rgb kValueText{255, 0, 0};

std::vector<std::string> NumberList(int highest) {
  std::vector<std::string> numbers;
  for (int n = 0; n <= highest; ++n) numbers.push_back(std::to_string(n));
  return numbers;
}

// The reverse of OperandKindName. A text that no listed kind carries gives nullopt, and the
// callers decide whether that means blank or unknown.
std::optional<OperandKind> KindNamed(const std::string& name) {
  for (OperandKind kind : OperandKinds()) {
    if (name == OperandKindName(kind)) return kind;
  }
  return std::nullopt;
}

bool HasBit(OperandKind kind) { return IsBitKind(kind); }
bool HasValue(OperandKind kind) {
  return kind == OperandKind::T || kind == OperandKind::C || kind == OperandKind::RCR ||
         kind == OperandKind::BR;
}

}  // namespace

std::string PresentValueText(std::uint16_t value, bool decimal) {
  char text[16];
  if (decimal) {
    // Decimal is signed and hex is not: 0xFFFF reads "K-1" or "HFFFF".
    std::snprintf(text, sizeof text, "K%d", static_cast<int>(static_cast<std::int16_t>(value)));
  } else {
    std::snprintf(text, sizeof text, "H%04X", value);
  }
  return text;
}

// Supplies sample texts for the present value column only. 0x8000 gives "K-32768", the longest
// text the column can show as a value.
std::vector<std::string> MyCug9::WidestTexts(int column) const {
  std::vector<std::string> texts;
  if (column != kPresentValue) return texts;
  for (bool decimal : {false, true})
    for (std::uint16_t value : {0x0000, 0x8000, 0xFFFF}) texts.push_back(PresentValueText(value, decimal));
  return texts;
}

MyCug9::MyCug9() {
  SetGridSize(5, kMonitorRows);
  const int headings[] = {IDS_HEADING_DEVICE, IDS_HEADING_NUMBER, IDS_HEADING_BIT_STATUS,
                          IDS_HEADING_PRESENT_VALUE, IDS_HEADING_FORMAT};
  const int widths[] = {80, 80, 90, 105, 75};
  for (int c = 0; c < Columns(); ++c) {
    SetHeading(c, {Kq10String(headings[c])});
    SetColumnWidth(c, widths[c]);
  }
  headingHeight = 28;
  sideWidth = 20;
  // The leading empty item lets the user clear a row's device from the list.
  std::vector<std::string> devices{""};
  for (OperandKind kind : OperandKinds()) devices.push_back(OperandKindName(kind));
  for (int r = 0; r < Rows(); ++r) {
    SetSideText(r, std::to_string(r + 1));
    Cell(kDevice, r).kind = fw::CellKind::DropList;
    Cell(kDevice, r).options = devices;
    Cell(kNumber, r).kind = fw::CellKind::DropList;
    Cell(kFormat, r).kind = fw::CellKind::DropList;
    for (int c : {kBitStatus, kPresentValue}) {
      Cell(c, r).backColour = fw::kRgbYellow;
      Cell(c, r).textColour = kValueText;
    }
  }
}

// Code 0 and unknown codes leave both lists empty. A kind without a monitor range gets no numbers,
// and only kinds with a 16-bit value get a choice of format.
void MyCug9::SetKindLists(int row, std::uint8_t code) {
  const auto kind = OperandKindFromCode(code);
  std::vector<std::string> numbers, formats;
  if (kind && *kind != OperandKind::None) {
    if (const auto highest = OperandNumbers(*kind).ioMonitor) numbers = NumberList(*highest);
    if (HasValue(*kind)) formats = {"Dec", "Hex"};
  }
  Cell(kNumber, row).options = std::move(numbers);
  Cell(kFormat, row).options = std::move(formats);
}

void MyCug9::ShowEntry(int row, const MonitorEntry& entry, bool keepFormat) {
  m_codes[row] = entry.kind;
  const auto kind = OperandKindFromCode(entry.kind);
  SetKindLists(row, entry.kind);
  if (entry.kind == 0) {
    SetText(kDevice, row, "");
    SetText(kNumber, row, "");
    SetText(kFormat, row, "");
    return;
  }
  // A kind outside the table shows "?" and offers no lists.
  SetText(kDevice, row, kind ? OperandKindName(*kind) : kUnknownKind);
  SetText(kNumber, row, std::to_string(entry.number));
  // During polling the format picked on screen wins over the one in the entry; the entry's format
  // is used only while the cell is empty.
  if (keepFormat && !Text(kFormat, row).empty()) return;
  if (entry.format == 0) SetText(kFormat, row, "Dec");
  if (entry.format == 1) SetText(kFormat, row, "Hex");
}

void MyCug9::LoadFromRecord(const MonitorList& list) {
  for (int r = 0; r < Rows(); ++r) ShowEntry(r, list[r], false);
  Redraw();
}

// Rows without a device are skipped, so the result can be shorter than the grid and an entry's
// index need not be its row.
std::vector<MonitorEntry> MyCug9::StoreEntries() const {
  std::vector<MonitorEntry> entries;
  for (int r = 0; r < Rows(); ++r) {
    const std::string& device = Text(kDevice, r);
    if (device.empty()) continue;
    MonitorEntry entry;
    const auto kind = KindNamed(device);
    // A "?" row matches no name and gets back the code saved in m_codes, so an unknown kind is
    // stored unchanged.
    entry.kind = kind ? static_cast<std::uint8_t>(*kind) : m_codes[r];
    entry.format = Text(kFormat, r) == "Hex" ? 1 : 0;
    const auto number = fw::DecimalCellValue(Text(kNumber, r));
    // Text that is no number, or one above 65535, is stored as 0.
    entry.number = number && *number <= 0xFFFF ? static_cast<std::uint16_t>(*number) : 0;
    entries.push_back(entry);
  }
  return entries;
}

void MyCug9::RefreshValues(const MonitorList& list,
                           const std::array<MonitorResult, kMonitorRows>& results) {
  for (int r = 0; r < Rows(); ++r) {
    const MonitorEntry& entry = list[r];
    if (entry.Empty()) {
      ShowEntry(r, entry, false);
      SetText(kBitStatus, r, "");
      SetText(kPresentValue, r, "");
      continue;
    }
    // This must come before the value is formatted: it may fill an empty format cell, which the
    // present value below reads to choose between "K" and "H".
    ShowEntry(r, entry, true);
    const auto kind = OperandKindFromCode(entry.kind);
    const MonitorResult& result = results[r];
    // Any failed read shows "X" in the cells this kind uses, in place of the result's numbers.
    const bool silent = result.failedReads != 0;
    // A kind that is not polled has nothing to show.
    const bool bit = kind && HasBit(*kind);
    const bool value = kind && HasValue(*kind);
    SetText(kBitStatus, r, !bit ? "" : silent ? "X" : std::to_string(result.bitStatus));
    SetText(kPresentValue, r,
            !value    ? ""
            : silent  ? "X"
                      : PresentValueText(result.presentValue, Text(kFormat, r) == "Dec"));
  }
  Redraw();
}

void MyCug9::ClearValues() {
  for (int r = 0; r < Rows(); ++r) {
    SetText(kBitStatus, r, "");
    SetText(kPresentValue, r, "");
  }
  Redraw();
}

std::optional<fw::Rgb> MyCug9::SideColour(int row) const {
  if (row == CurrentRow()) return fw::kRgbSideHighlight;
  return std::nullopt;
}

void MyCug9::OnKeyDown(int& key) {
  if (key == fw::kKeyDelete) {
    // Clears just the current cell. With the device cell blank, StoreEntries leaves out the whole
    // row.
    SetText(CurrentColumn(), CurrentRow(), "");
    Redraw();
    key = 0;
  } else if (key == fw::kKeyTab) {
    // Wraps within the row: from column 4 the next is (4 + 1) % 5 = 0. Setting key to 0 leaves the
    // caller no key to act on.
    GotoCell((CurrentColumn() + 1) % Columns(), CurrentRow());
    Redraw();
    key = 0;
  }
}

void MyCug9::OnDropListStart(int column, int row) {
  if (column == kDevice || column == kNumber || column == kFormat) Notify(column, row);
}

bool MyCug9::OnDropListChanged(int column, int row, const std::string& text) {
  // A new device brings other lists, so the old number and format cannot stay: a known kind starts
  // at "0" and "Dec", a blank choice empties both. Changes in the other columns need no follow-up.
  if (column == kDevice) {
    const auto kind = KindNamed(text);
    if (!kind) {
      m_codes[row] = 0;
      SetKindLists(row, 0);
      SetText(kNumber, row, "");
      SetText(kFormat, row, "");
    } else {
      m_codes[row] = static_cast<std::uint8_t>(*kind);
      SetKindLists(row, m_codes[row]);
      SetText(kNumber, row, "0");
      SetText(kFormat, row, "Dec");
    }
  }
  return true;
}

}  // namespace kq10
