/*
 * Shows the alarm rows as text cells and turns the cells back into block bytes. LoadRows fills the
 * cells; edits are checked cell by cell as they finish, and each accepted one notifies the page.
 * Before storing, the page calls FirstBadRow and then StoreRows. The cells are the only copy of
 * the rows between loading and storing, and a row's limits are looked up again from its address
 * cell whenever they are needed.
 */
#include "modules/kq20/core/alarm_grid.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "modules/kq20/core/alarm_block.h"
#include "modules/kq20/core/drive_data.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

namespace {

const std::vector<std::string> kConditions = {"=", ">", "<", ">=", "<=", "<>"};
const std::vector<std::string> kCommands = {"None", "Free Run", "Quick Stop", "Stop"};
constexpr std::size_t kMailMaxChars = 63;

// A code past the end of the list shows as "X", so an unknown byte from the card cannot index
// outside the options.
std::string OptionText(const std::vector<std::string>& options, int index) {
  return index < static_cast<int>(options.size()) ? options[index] : "X";
}

// The position in the list is the code the card keeps, so the order of the options must not
// change: ">=" gives 3. A text not in the list gives 0.
std::uint8_t OptionIndex(const std::vector<std::string>& options, const std::string& text) {
  const auto it = std::find(options.begin(), options.end(), text);
  return static_cast<std::uint8_t>(it == options.end() ? 0 : it - options.begin());
}

// An empty text passes, so an address cell may be cleared. The unsigned char parameter matters
// because isxdigit is undefined for negative values.
bool IsHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

void MyCug1::OnSetup() {
  SetGridSize(kColumns, kRows);
  sideWidth = 23;
  headingHeight = 28;
  const int widths[kColumns] = {60, 75, 55, 80, 210};
  const int headings[kColumns] = {IDS_HEADING_ADDRESS, IDS_HEADING_CONDITION, IDS_HEADING_VALUE,
                                  IDS_HEADING_COMMAND, IDS_HEADING_MAIL};
  for (int c = 0; c < kColumns; ++c) {
    SetColumnWidth(c, widths[c]);
    SetHeading(c, {Kq20String(headings[c])});
  }
  for (int r = 0; r < kRows; ++r) {
    SetSideText(r, std::to_string(r + 1));
    Cell(kColAddress, r).kind = fw::CellKind::Edit;
    Cell(kColAddress, r).mask = "aaaa";
    Cell(kColCondition, r).kind = fw::CellKind::DropList;
    Cell(kColCondition, r).options = kConditions;
    Cell(kColValue, r).kind = fw::CellKind::Edit;
    Cell(kColCommand, r).kind = fw::CellKind::DropList;
    Cell(kColCommand, r).options = kCommands;
    Cell(kColMail, r).kind = fw::CellKind::Edit;
  }
}

std::optional<fw::Rgb> MyCug1::SideColour(int row) const {
  if (row == CurrentRow()) return fw::kRgbSideHighlight;
  return std::nullopt;
}

// The value is formatted with the attributes stored in the block, not with the drive's list: 1234
// with attributes 0x0200 shows as "12.34".
void MyCug1::LoadRows(std::span<const std::uint8_t> block) {
  for (int r = 0; r < kRows; ++r) {
    const AlarmRow row = ReadAlarmRow(block, r);
    char address[8];
    std::snprintf(address, sizeof address, "%04X", row.address);
    SetText(kColAddress, r, address);
    SetText(kColCondition, r, OptionText(kConditions, row.condition));
    SetText(kColValue, r, AlarmValueText(row.value, row.attributes));
    SetText(kColCommand, r, OptionText(kCommands, row.command));
    SetText(kColMail, r, row.mail);
  }
  Redraw();
}

// Works from the address text now in the cell, so a changed address brings its own decimals and
// range at once. Without a document the defaults apply: 0 to 65535, no decimals.
AlarmValueLimits MyCug1::LimitsOfRow(int row) const {
  const auto address = static_cast<std::uint16_t>(ParameterAddressValue(Text(kColAddress, row)));
  return m_doc ? AlarmLimitsOf(*m_doc, address) : AlarmValueLimits{};
}

// Checks every row again although edits were checked, because a new address can make a value that
// was accepted earlier fall outside its limits.
std::optional<AlarmValueMessage> MyCug1::FirstBadRow() const {
  for (int r = 0; r < kRows; ++r)
    if (auto message = CheckAlarmValue(Text(kColValue, r), LimitsOfRow(r), r + 1)) return message;
  return std::nullopt;
}

// Expects that FirstBadRow found nothing, since the scaling does no checks of its own. The cast to
// 16 bits keeps negative values in two's complement: -20 is stored as 0xFFEC.
void MyCug1::StoreRows(std::span<std::uint8_t> block) const {
  for (int r = 0; r < kRows; ++r) {
    const AlarmValueLimits limits = LimitsOfRow(r);
    AlarmRow row;
    row.address = ParameterAddressValue(Text(kColAddress, r));
    row.condition = OptionIndex(kConditions, Text(kColCondition, r));
    row.value = static_cast<std::uint16_t>(ScaledAlarmValue(Text(kColValue, r), limits.Decimals()));
    row.command = OptionIndex(kCommands, Text(kColCommand, r));
    // The bytes 0x40, 0x00 for an address the drive does not list.
    row.attributes = limits.listed ? limits.attributes : 0x4000;
    row.mail = Text(kColMail, r);
    WriteAlarmRow(block, r, row);
  }
}

// Acts on the press, not the release. Condition and command are drop lists and start no text edit
// here.
void MyCug1::OnLClicked(int column, int row, bool down) {
  if (!down || !m_editable) return;
  if (column == kColAddress || column == kColValue || column == kColMail) StartEdit(column, row);
}

// Returning false refuses the text after its message was shown. A cancelled edit returns before
// Notify, so it does not mark the page as changed.
bool MyCug1::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (cancelled) return true;
  switch (column) {
    case kColAddress:
      if (!IsHex(text)) {
        ShowMessage(IDS_ADDRESS_RANGE, Kq20String(IDS_ADDRESS_RANGE));
        return false;
      }
      break;
    case kColMail:
      // 63 characters is the longest address that leaves room for the closing zero in the 64-byte
      // field.
      if (text.size() > kMailMaxChars) {
        ShowMessage(IDS_ENTER_64_CHARS, Kq20String(IDS_ENTER_64_CHARS));
        return false;
      }
      // An empty address is allowed and leaves the row without a recipient.
      if (!text.empty() && text.find('@') == std::string::npos) {
        ShowMessage(IDS_RECIPIENT_FORMAT, Kq20String(IDS_RECIPIENT_FORMAT));
        return false;
      }
      break;
    case kColValue:
      if (auto message = CheckAlarmValue(text, LimitsOfRow(row), row + 1)) {
        ShowMessage(message->id, message->text);
        return false;
      }
      break;
    default:
      break;
  }
  Notify(column, row);
  return true;
}

bool MyCug1::OnDropListChanged(int column, int row, const std::string& /*text*/) {
  // A new condition or command is a change of the row like an edit.
  Notify(column, row);
  return true;
}

}  // namespace kq20
