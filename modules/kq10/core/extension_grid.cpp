/*
 * Keeps the register table and carries each user tick into the page's mapping lists. Clicks, Space
 * and Enter end in Toggle, which changes the list first, then the tick, and then notifies. Toggle
 * and OnDropListChanged parse the hex text of the kModbus and kSource columns, so those cells must
 * be filled before the user acts. SetReadWriteTicks and ClearTicks change the display only; their
 * caller keeps the lists in step. Until SetLists is called, no tick can be added.
 */
#include "modules/kq10/core/extension_grid.h"

#include "common/core/text/parse_hex.h"
#include "modules/kq10/core/extension_modules.h"
#include "modules/kq10/core/extension_strings.h"

namespace kq10 {

using qrv::grid::CellKind;

MyCug10::MyCug10() {
  // The window keeps the rows it was built with, so the table has its 49
  // rows (blank until a module is shown) from the start.
  SetGridSize(kColumns, kRows);
  headingHeight = 28;
  sideWidth = 23;
  const struct {
    int column;
    std::string heading;
    int width;
  } columns[] = {
      {kRead, ExtensionString(IDS_EXT_READ), 45},
      {kWrite, ExtensionString(IDS_EXT_WRITE), 45},
      {kCrNo, ExtensionString(IDS_EXT_CR_NO), 55},
      {kAccess, ExtensionString(IDS_EXT_ACCESS), 40},
      {kName, ExtensionString(IDS_EXT_REGISTER_NAME), 150},
      {kValue, ExtensionString(IDS_EXT_PRESENT_VALUE), 135},
      {kFormat, ExtensionString(IDS_EXT_FORMAT), 65},
      {kModbus, "Modbus", 0},
      {kSource, "Source Data", 0},
  };
  // The last two columns get width 0 but still hold text that the handlers read. Check cells and
  // format lists are not set up here; PrepareRows does that.
  for (const auto& c : columns) {
    SetHeading(c.column, {c.heading});
    SetColumnWidth(c.column, c.width);
  }
}

std::vector<std::string> MyCug10::WidestTexts(int column) const {
  std::vector<std::string> texts;
  if (column != kValue) return texts;
  // In "Dec" 0x8000 gives "K-32768", the longest text of that format; 0x0000 and 0xFFFF cover
  // all-zero and all-one digits in "Bin".
  for (const char* format : {"Hex", "Dec", "Bin"})
    for (std::uint16_t value : {0x0000, 0x8000, 0xFFFF}) texts.push_back(FormatPresentValue(value, format));
  return texts;
}

void MyCug10::PrepareRows(int rows) {
  // The size keeps the headings and widths only through a fresh setup.
  std::vector<std::pair<qrv::grid::GridHeading, int>> keep;
  for (int c = 0; c < kColumns; ++c) keep.emplace_back(Heading(c), ColumnWidth(c));
  SetGridSize(kColumns, rows);
  for (int c = 0; c < kColumns; ++c) {
    SetHeading(c, keep[c].first);
    SetColumnWidth(c, keep[c].second);
  }
  for (int row = 0; row < rows; ++row) {
    SetSideText(row, std::to_string(row));
    for (int c = 0; c < kColumns; ++c) Cell(c, row).centred = c != kName;
    for (int c : {kRead, kWrite}) {
      Cell(c, row).kind = CellKind::Check;
      SetTick(c, row, false);
    }
    Cell(kValue, row).backColour = qrv::grid::kRgbYellow;
    Cell(kValue, row).textColour = qrv::grid::kRgbRed;
    qrv::grid::GridCell& format = Cell(kFormat, row);
    format.kind = CellKind::DropList;
    format.options = {"Hex", "Dec", "Bin"};
    // Matches the fallback of FormatPresentValue, which prints hex for any format other than "Dec"
    // and "Bin".
    format.text = "Hex";
  }
}

// The checked flag drives the logic and the picture is what is shown, so both are set together.
void MyCug10::SetTick(int column, int row, bool on) {
  Cell(column, row).checked = on;
  Cell(column, row).picture = on ? kTicked : kUnticked;
}

void MyCug10::SetReadWriteTicks(int row, int which) {
  if (!Valid(kRead, row) || (which != 1 && which != 2)) return;
  SetTick(kRead, row, which == 1);
  SetTick(kWrite, row, which == 2);
}

void MyCug10::ClearTicks() {
  for (int row = 0; row < Rows(); ++row) {
    // Rows that PrepareRows has not set up have no check cells and stay blank.
    if (Cell(kRead, row).kind != CellKind::Check) continue;
    SetTick(kRead, row, false);
    SetTick(kWrite, row, false);
  }
  Redraw();
}

void MyCug10::SetCellText(int column, int row, const std::string& text) {
  if (!Valid(column, row)) return;
  if (column == kValue) Cell(column, row).textColour = qrv::grid::kRgbRed;
  SetText(column, row, text);
}

// Null without lists or for an unknown list number. The lists belong to the page, so a const
// method can still hand out a writable pointer.
MappingList* MyCug10::ListOf(int list) const {
  if (!m_lists) return nullptr;
  return list == kReadList ? &m_lists->read : list == kWriteList ? &m_lists->write : nullptr;
}

// False has two causes: no such list, which is silent, or a full list, which shows the message.
// Duplicates are not checked here, so Toggle asks IsInMappingList first.
bool MyCug10::AddToMappingList(int list, std::uint16_t reg) {
  MappingList* l = ListOf(list);
  if (!l) return false;
  if (l->Add(reg)) return true;
  ShowMessage(IDS_EXT_LIST_FULL, ExtensionString(IDS_EXT_LIST_FULL));
  return false;
}

bool MyCug10::IsInMappingList(int list, std::uint16_t reg) const {
  const MappingList* l = ListOf(list);
  return l && l->Contains(reg);
}

void MyCug10::RemoveFromMappingList(int list, std::uint16_t reg) {
  if (MappingList* l = ListOf(list)) l->Remove(reg);
}

void MyCug10::Toggle(int column, int row) {
  const std::string& access = Text(kAccess, row);
  const bool read = column == kRead;
  // Only "R" and "R/W" occur: a read-only register never takes a write tick.
  const bool allowed = read ? (access == "R" || access == "R/W") : (access == "W" || access == "R/W");
  if (!allowed) return;
  // The hidden text is the full register number: "3032" is 0x3000 + 50, control register 0 of the
  // second module.
  const auto reg = static_cast<std::uint16_t>(ParseHexText(Text(kModbus, row)));
  const int list = read ? kReadList : kWriteList;
  const int other = read ? kWriteList : kReadList;
  const int otherColumn = read ? kWrite : kRead;
  if (Ticked(column, row)) {
    RemoveFromMappingList(list, reg);
    SetTick(column, row, false);
  } else if (!IsInMappingList(list, reg) && AddToMappingList(list, reg)) {
    SetTick(column, row, true);
    // The other list gives up the register only after the add succeeded, so a full list leaves the
    // old tick and its entry untouched.
    if (Ticked(otherColumn, row)) {
      RemoveFromMappingList(other, reg);
      SetTick(otherColumn, row, false);
    }
  }
  Redraw();
  Notify(column, row);
}

void MyCug10::OnLClicked(int column, int row, bool down) {
  // Only the press counts; acting on the release as well would toggle twice per click.
  if (!down || !m_editable || (column != kRead && column != kWrite)) return;
  Toggle(column, row);
}

void MyCug10::OnKeyDown(int& key) {
  if (!m_editable) return;
  if (key == qrv::grid::kKeyTab) {
    // From the last column (8 + 1) % 9 is 0, so Tab wraps to kRead in the same row.
    if (Rows() > 0) GotoCell((CurrentColumn() + 1) % kColumns, CurrentRow());
    key = 0;
    return;
  }
  const int column = CurrentColumn();
  if ((key == qrv::grid::kKeySpace || key == qrv::grid::kKeyEnter) && Rows() > 0 &&
      (column == kRead || column == kWrite)) {
    Toggle(column, CurrentRow());
    key = 0;
  }
}

void MyCug10::OnCharDown(int& character) {
  if (!m_editable || Rows() == 0) return;
  if (character == qrv::grid::kKeyTab) return;  // handled as a key
  // No cell edits; the page still counts the keystroke as a change.
  StartEdit(CurrentColumn(), CurrentRow(), character);
  Notify(CurrentColumn(), CurrentRow());
}

bool MyCug10::OnDropListChanged(int column, int row, const std::string& text) {
  if (column != kFormat) return false;
  // The value is formatted again from the number as read, never from the shown text: "FFFE" shows
  // as HFFFE in "Hex" and as K-2 in "Dec".
  const auto value = static_cast<std::uint16_t>(ParseHexText(Text(kSource, row)));
  SetCellText(kValue, row, FormatPresentValue(value, text));
  return true;
}

}  // namespace kq10
