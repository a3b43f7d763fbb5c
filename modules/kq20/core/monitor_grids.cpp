/*
 * Runs the two grids of drive monitoring. MyCug2 edits address ranges, each as a hex address, a
 * six-digit decimal one and an amount, and moves them between its rows, the record's monitor block
 * and the document's range list, undo rows and selection. MyCug3 lists one row for each address of
 * the ranges in the record and fills it from a poll's status bits and value words. Row number is
 * the only link between an address and its value, so the poll must follow the record's range
 * order. Both reach shared state through m_doc and cope with its absence.
 */
#include "modules/kq20/core/monitor_grids.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/grids/device_monitor_value_grid.h"
#include "modules/kq20/core/drive_access.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {
namespace {

// Text beyond 47 characters is cut off; the values must match the format's conversions.
std::string Format(const char* format, auto... values) {
  char text[48];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Four digits at most, so an accepted text always fits a 16-bit address.
bool AllHex(const std::string& text) {
  return !text.empty() && text.size() <= 4 &&
         text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

// Takes no sign and sets no length limit; callers check the length before converting.
bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// ------------------------------------------------------------------ MyCug2

MyCug2::MyCug2() { OnSetup(); }

void MyCug2::OnSetup() {
  SetGridSize(3, kRows);
  SetHeading(kHex, {Kq20String(IDS_HEADING_ADDRESS_HEX)});
  SetHeading(kDec, {Kq20String(IDS_HEADING_ADDRESS_DEC)});
  SetHeading(kAmount, {Kq20String(IDS_HEADING_AMOUNT)});
  // One mask per column, as long as its longest valid text: FFFF, 465536 and 100.
  const char* masks[] = {"aaaa", "999999", "999"};
  for (int c = 0; c < 3; ++c) {
    SetColumnWidth(c, kColumnWidth);
    for (int r = 0; r < kRows; ++r) {
      fw::GridCell& cell = Cell(c, r);
      cell.kind = fw::CellKind::Edit;
      cell.mask = masks[c];
      cell.centred = true;
    }
  }
  for (int r = 0; r < kRows; ++r) SetSideText(r, std::to_string(r + 1));
}

std::uint8_t MyCug2::Station() const {
  return m_doc ? static_cast<std::uint8_t>(DriveStation(*m_doc) & 0xFF) : 0;
}

// Station 0 marks an unused range and blanks the row. The decimal form is the class digit followed
// by the address plus one in five digits: class 4 with start 0x2110 (8464) shows 2110 and 408465.
void MyCug2::FillRow(int row, const MonitorRange& range) {
  if (range.station == 0) {
    for (int c = 0; c < 3; ++c) SetText(c, row, "");
    return;
  }
  SetText(kHex, row, Format("%04X", range.start));
  SetText(kDec, row, Format("%1d%05d", range.classDigit, range.start + 1));
  SetText(kAmount, row, Format("%d", range.count));
}

void MyCug2::FillRowsFromRecord() {
  const fw::NodeRecord* node = m_doc ? m_doc->Nodes().Current() : nullptr;
  for (int r = 0; r < kRows; ++r)
    FillRow(r, node ? WordRange(node->Block(kMonitorBlock), r) : MonitorRange{});
  Redraw();
}

void MyCug2::FillRowsFromRanges(const MonitorRangeList& ranges) {
  for (int r = 0; r < kRows; ++r) FillRow(r, ranges[r]);
  Redraw();
}

// Collects the usable rows into the document's MonitorRangeList, not into the node record. Rows
// without an address or amount are skipped and the rest close up, so list positions need not match
// grid rows.
void MyCug2::StoreToRecord() {
  if (!m_doc) return;
  MonitorRangeList& list = m_doc->MonitorRangeList;
  list = {};
  int n = 0;
  for (int r = 0; r < kRows; ++r) {
    const std::string& hex = Text(kHex, r);
    const std::string& dec = Text(kDec, r);
    const std::string& amount = Text(kAmount, r);
    if ((hex.empty() && dec.empty()) || amount.empty()) continue;
    MonitorRange range;
    range.count = static_cast<std::uint8_t>(std::atoi(amount.c_str()));
    range.station = Station();
    // The hex cell wins when both are filled. Otherwise the class digit is skipped and one taken
    // off: "408465" gives 8465 - 1 = 8464, or 0x2110.
    range.start = !hex.empty()
                      ? static_cast<std::uint16_t>(std::strtoul(hex.c_str(), nullptr, 16))
                      : static_cast<std::uint16_t>(std::atoi(dec.c_str() + 1) - 1);
    range.classDigit = dec.empty() ? kHoldingRegisterClass : static_cast<std::uint8_t>(dec[0] - '0');
    list[n++] = range;
  }
  SortRanges(list);
}

// Unlike StoreToRecord this keeps each range at its own row, unsorted, and leaves rows without a
// hex address at their defaults.
void MyCug2::SnapshotRows() {
  if (!m_doc) return;
  MonitorRangeList& undo = m_doc->MonitorUndoRows;
  undo = {};
  for (int r = 0; r < kRows; ++r) {
    const std::string& hex = Text(kHex, r);
    if (hex.empty()) continue;
    const std::string& dec = Text(kDec, r);
    undo[r] = {static_cast<std::uint8_t>(std::atoi(Text(kAmount, r).c_str())), Station(),
               static_cast<std::uint16_t>(std::strtoul(hex.c_str(), nullptr, 16)),
               static_cast<std::uint8_t>(dec.empty() ? 0 : dec[0] - '0')};
  }
}

// Expands the rows into single addresses until the slots run out. An address covered twice is
// taken once: 0100 with amount 3 and 0102 with amount 2 give the four slots 0100 to 0103.
void MyCug2::RebuildSelectionFromRows() {
  if (!m_doc) return;
  MonitorSelection& selection = m_doc->MonitorSelection;
  selection = {};
  int next = 0;
  for (int r = 0; r < kRows && next < kSelectionSlots; ++r) {
    const std::string& hex = Text(kHex, r);
    const int amount = std::atoi(Text(kAmount, r).c_str());
    if (hex.empty() || (amount & 0xFF) == 0) continue;
    const auto start = static_cast<std::uint16_t>(std::strtoul(hex.c_str(), nullptr, 16));
    const std::string& dec = Text(kDec, r);
    const auto classDigit = static_cast<std::uint8_t>(dec.empty() ? 0 : dec[0] - '0');
    for (int k = 0; k < amount && next < kSelectionSlots; ++k) {
      const auto a = static_cast<std::uint16_t>(start + k);
      // Only the slots filled so far are compared; the unused ones hold defaults that could pass
      // for a real address.
      const bool held = std::any_of(selection.begin(), selection.begin() + next,
                                    [a](const MonitorSlot& s) { return s.address == a; });
      if (!held) selection[next++] = {1, Station(), a, classDigit, 0};
    }
  }
  SortSelection(selection);
}

bool MyCug2::BuildMonitorRanges() {
  if (!m_doc) return true;
  // The qualifier is needed because this method hides the free function of the same name.
  const bool fits = kq20::BuildMonitorRanges(m_doc->MonitorSelection, m_doc->DriveParameterTable,
                                             Station(), m_doc->MonitorRangeList);
  if (!fits) ShowMessage(IDS_TOO_MANY_RANGES, Kq20String(IDS_TOO_MANY_RANGES));
  return fits;
}

int MyCug2::AmountsBesides(int row) const {
  int sum = 0;
  for (int r = 0; r < kRows; ++r)
    if (r != row) sum += std::atoi(Text(kAmount, r).c_str());
  return sum;
}

bool MyCug2::OnEditStart(int, int) { return m_editable; }

// Checks a finished edit and keeps both address columns in step. False refuses the text; a
// cancelled or empty edit passes without touching the other cells.
bool MyCug2::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (cancelled || text.empty()) return true;
  switch (column) {
    case kHex: {
      if (!AllHex(text)) {
        ShowMessage(IDS_ADDRESS_RANGE, Kq20String(IDS_ADDRESS_RANGE));
        return false;
      }
      const unsigned long h = std::strtoul(text.c_str(), nullptr, 16);
      // FFFF is 65535 and gives 465536, the top of the decimal range.
      SetText(kDec, row, Format("%05lu", h + 400001));
      return true;
    }
    case kDec: {
      // Text that is no number or too long becomes 0 and fails the range test below.
      const long n = AllDigits(text) && text.size() <= 6 ? std::atol(text.c_str()) : 0;
      if (!(n > 400000 && n < 465537)) {
        ShowMessage(IDS_DEC_ADDRESS_RANGE, Kq20String(IDS_DEC_ADDRESS_RANGE));
        return false;
      }
      // The remainder drops the class digit: 400001 gives 1 - 1, shown as 0000.
      SetText(kHex, row, Format("%04lX", n % 100000 - 1));
      return true;
    }
    case kAmount: {
      const int amount = AllDigits(text) && text.size() <= 3 ? std::atoi(text.c_str()) : 0;
      if (amount < 1 || amount > 100) {
        ShowMessage(IDS_AMOUNT_RANGE, Kq20String(IDS_AMOUNT_RANGE));
        return false;
      }
      // The row's own old amount is left out: with 40 and 30 in the grid, changing 30 to 50 tests
      // 40 + 50.
      if (AmountsBesides(row) + amount > kMonitorTotalLimit) {
        ShowMessage(IDS_TOTAL_AMOUNT, Kq20String(IDS_TOTAL_AMOUNT));
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

void MyCug2::OnLClicked(int column, int row, bool down) {
  if (!down || !m_editable || column < 0 || column > 2 || row < 0) return;
  // With one value row per address, the sum of the amounts above is the row where this range
  // begins.
  int above = 0;
  for (int r = 0; r < row; ++r) above += std::atoi(Text(kAmount, r).c_str());
  NotifyWith(kMsgGridRowClicked, row, above);
}

void MyCug2::OnKeyDown(int& key) {
  if (!m_editable || key != fw::kKeyDelete) return;
  // Clears just the current cell, so the other address form stays in its row.
  SetText(CurrentColumn(), CurrentRow(), "");
  Notify(CurrentColumn(), CurrentRow());
  Redraw();
}

// A character typed on a cell starts its edit with that character.
void MyCug2::OnCharDown(int& character) {
  if (!m_editable || character < 32 || character == fw::kKeyDelete) return;
  if (StartEdit(CurrentColumn(), CurrentRow(), character)) Notify(CurrentColumn(), CurrentRow());
}

// Every key typed into the editor tells the page (it stops the monitor).
void MyCug2::OnEditVerify() { Notify(EditColumn(), EditRow()); }

// ------------------------------------------------------------------ MyCug3

MyCug3::MyCug3() {
  SetGridSize(4, kMonitorValueRows);
  SetHeading(kHex, {Kq20String(IDS_HEADING_ADDRESS_HEX)});
  SetHeading(kDec, {Kq20String(IDS_HEADING_ADDRESS_DEC)});
  SetHeading(kData, {Kq20String(IDS_HEADING_MONITOR_DATA)});
  SetHeading(kDigits, {Kq20String(IDS_HEADING_DIGIT)});
  SetColumnWidth(kHex, 65);
  SetColumnWidth(kDec, 65);
  SetColumnWidth(kData, 118);
  SetColumnWidth(kDigits, 75);
  for (int r = 0; r < kMonitorValueRows; ++r) {
    SetSideText(r, std::to_string(r + 1));
    for (int c = 0; c < 3; ++c) {
      Cell(c, r).kind = fw::CellKind::Edit;  // typing is allowed; the next poll overwrites it
      Cell(c, r).centred = true;
    }
    Cell(kHex, r).backColour = kWhite;
    Cell(kDec, r).backColour = kWhite;
    Cell(kData, r).backColour = fw::kRgbYellow;
    fw::GridCell& digits = Cell(kDigits, r);
    digits.kind = fw::CellKind::DropList;
    // ValueText compares with "Dec" and passes other choices to fw::WordText, so these texts serve
    // as keys too.
    digits.options = {"Hex", "Dec", "Bin"};
    digits.text = "Hex";
  }
}

// Only the Dec form looks at the parameter table; an address not found there shows as a plain
// unsigned number. With attributes 0x0280, signed with two decimals, 0xFF85 is -123 and shows as
// K-1.23.
std::string MyCug3::ValueText(std::uint16_t address, std::uint16_t value,
                              const std::string& form) const {
  if (form != "Dec") return fw::WordText(value, form);
  const int index = m_doc ? m_doc->FindParameterIndex(address) : -1;
  if (index < 0) return Format("K%u", unsigned{value});
  const DriveParameterEntry& e = m_doc->DriveParameterTable.entries[index];
  const int d = e.Decimals();
  const int x = (e.attributes & DriveParameterEntry::kSigned)
                    ? static_cast<int>(static_cast<std::int16_t>(value))
                    : static_cast<int>(value);
  if (d > 0) return Format("K%g", static_cast<double>(static_cast<float>(x) / std::pow(10.0f, d)));
  return Format("K%d", x);
}

std::vector<std::string> MyCug3::WidestTexts(int column) const {
  if (column != kData) return {};
  std::vector<std::string> texts = fw::WordTextSamples();
  texts.push_back("K-0.32768");  // Dec of a signed parameter with five decimals
  return texts;
}

// Rows run on across the ranges and empty ranges take none, so r indexes the status bits and the
// values alike.
void MyCug3::UpdateValues(std::span<const std::uint8_t> status, std::span<const std::uint8_t> values) {
  int r = 0;
  const fw::NodeRecord* node = m_doc ? m_doc->Nodes().Current() : nullptr;
  if (node) {
    const auto block8 = node->Block(kMonitorBlock);
    for (int j = 0; j < kMonitorRanges && r < kMonitorValueRows; ++j) {
      const MonitorRange range = WordRange(block8, j);
      if (range.Empty()) continue;
      // Ranges over 100 addresses in all: the grid holds 100.
      for (int k = 0; k < range.count && r < kMonitorValueRows; ++k, ++r) {
        const auto a = static_cast<std::uint16_t>(range.start + k);
        SetText(kHex, r, Format("%04X", a));
        SetText(kDec, r, Format("%1d%05d", range.classDigit, a + 1));
        const fw::Rgb back = j == m_highlighted ? kHighlight : kWhite;
        Cell(kHex, r).backColour = back;
        Cell(kDec, r).backColour = back;
        // One status bit per row, sixteen to a big-endian word, lowest bit first: row 17 reads bit
        // 1 of the word at byte 2, and its value sits at byte 34. A status too short for the row
        // counts as not valid and shows X.
        const std::size_t word = static_cast<std::size_t>(r / 16) * 2;
        const bool valid = word + 1 < status.size() &&
                           ((fw::GetBE16(status.data() + word) >> (r % 16)) & 1) != 0;
        fw::GridCell& data = Cell(kData, r);
        if (valid) {
          const std::size_t at = static_cast<std::size_t>(r) * 2;
          const std::uint16_t v = at + 1 < values.size() ? fw::GetBE16(values.data() + at) : 0;
          data.text = ValueText(a, v, Text(kDigits, r));
          data.textColour = fw::kRgbBlack;
        } else {
          data.text = "X";
          data.textColour = fw::kRgbRed;
        }
      }
    }
  }
  // Blanks what a longer earlier list left below the last row.
  ClearRows(r);
  Redraw();
}

// The digit selection column is left alone, so the user's choice outlasts a clear.
void MyCug3::ClearRows(int first) {
  for (int r = std::max(first, 0); r < kMonitorValueRows; ++r) {
    for (int c = 0; c < 3; ++c) SetText(c, r, "");
    Cell(kHex, r).backColour = kWhite;
    Cell(kDec, r).backColour = kWhite;
    Cell(kData, r).textColour = fw::kRgbBlack;
  }
  if (first == 0) Redraw();
}

void MyCug3::Highlight(int range, int firstRow) {
  // The colour changes with the next UpdateValues; only the scrolling happens at once, to the top
  // when firstRow is outside the grid.
  m_highlighted = range;
  if (scrollTo) scrollTo(firstRow >= 0 && firstRow < kMonitorValueRows ? firstRow : 0);
}

}  // namespace kq20
