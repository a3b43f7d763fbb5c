/*
 * Shows the RTU units with their settings and works out which M and D addresses each unit's counts
 * occupy. LoadFromRecord fills the settings from the current node and StoreToRecord writes them to
 * the work record; the mapping columns are not stored but computed by RecomputeMapping from the
 * counts and a start address. An accepted edit of a count runs the same computation with the new
 * number. The enabled flag and a row's check box together decide the look of the row and whether
 * it can be edited.
 */
#include "modules/framework/core/grids/rtu_mapping_grid.h"

#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {

constexpr int kWidths[MyCug3::kColumns] = {50, 45, 90, 30, 60, 30, 60, 40, 70, 45, 75};
// The three null headings come from the string table: OnSetup sets them by name and starts its
// loop over this array at kColRx, so no null is passed on.
const char* const kHeadings[MyCug3::kColumns] = {
    nullptr, nullptr, nullptr, "RX", "RX Mapping", "RY", "RY Mapping",
    "Read", "RCR Read Mapping", "Write", "RCR Write Mapping"};
const char* const kMasks[MyCug3::kColumns] = {"", "999", "", "999", "", "999", "",
                                              "99", "", "99", ""};

// Unit fields inside its 12-byte record.
constexpr std::size_t kIp = 0, kEnable = 4, kSlaveId = 5, kRx = 6, kRy = 8, kRead = 10,
                      kWrite = 11;

// These columns hold computed text. Each stands directly to the right of the count it is computed
// from, which RecomputeMappingWithEdit and OnEditFinish rely on when they step by one column.
bool IsMapColumn(int column) {
  return column == MyCug3::kColRxMap || column == MyCug3::kColRyMap ||
         column == MyCug3::kColReadMap || column == MyCug3::kColWriteMap;
}

}  // namespace

// Only the size is set here. OnSetup does the rest and takes texts through Profile(), which is
// null until there is a document.
MyCug3::MyCug3() { SetGridSize(kColumns, kUnits); }

const ModuleProfile* MyCug3::Profile() const { return m_doc ? &m_doc->Profile() : nullptr; }

void MyCug3::OnSetup() {
  SetGridSize(kColumns, kUnits);
  headingHeight = 30;
  sideWidth = 23;
  SetHeading(kColEnable, {TextFor(Profile(), IDS_HEADING_ENABLE)});
  SetHeading(kColSlaveId, {TextFor(Profile(), IDS_HEADING_SLAVE_ID)});
  SetHeading(kColIp, {TextFor(Profile(), IDS_HEADING_IP_ADDRESS)});
  for (int c = kColRx; c < kColumns; ++c) SetHeading(c, {kHeadings[c]});
  for (int c = 0; c < kColumns; ++c) SetColumnWidth(c, kWidths[c]);
  for (int row = 0; row < kUnits; ++row) {
    SetSideText(row, std::to_string(row));
    for (int c = 0; c < kColumns; ++c) {
      GridCell& cell = Cell(c, row);
      cell.centred = true;
      cell.kind = c == kColEnable ? CellKind::Check
                  : IsMapColumn(c) ? CellKind::Text
                                   : CellKind::Edit;
      cell.mask = kMasks[c];
      if (IsMapColumn(c)) cell.backColour = kRgbYellow;
    }
  }
  ApplyEnabledLook();
}

int MyCug3::Count(int column, int row) const {
  // A text that is not a decimal number counts as 0, so an empty cell takes up no addresses.
  return static_cast<int>(DecimalCellValue(Text(column, row)).value_or(0));
}

void MyCug3::LoadFromRecord() {
  const NodeRecord* node = m_doc ? m_doc->Nodes().Current() : nullptr;
  if (!node) return;
  const auto block = node->Block(kBlock);
  // The whole block must be there before a unit is read; otherwise the table keeps what it shows.
  if (block.size() < kBlockSize) return;
  for (int row = 0; row < kUnits; ++row) {
    const std::uint8_t* u = block.data() + kUnitOffset + kUnitSize * row;
    // Only the value 1 counts as enabled; any other byte loads as unticked and is stored back as
    // 0.
    Cell(kColEnable, row).checked = u[kEnable] == 1;
    SetText(kColSlaveId, row, std::to_string(u[kSlaveId]));
    SetText(kColIp, row, DottedIpText(GetBE32(u + kIp)));
    SetText(kColRx, row, std::to_string(GetBE16(u + kRx)));
    SetText(kColRy, row, std::to_string(GetBE16(u + kRy)));
    SetText(kColRead, row, std::to_string(u[kRead]));
    SetText(kColWrite, row, std::to_string(u[kWrite]));
  }
  // Paints the rows for the loaded ticks. The mapping columns are not touched here, so
  // RecomputeMapping has to be called for them after a load.
  ApplyEnabledLook();
}

void MyCug3::StoreToRecord() {
  if (!m_doc) return;
  auto block = m_doc->Protocol().WorkRecord().Block(kBlock);
  if (block.size() < kBlockSize) return;
  for (int row = 0; row < kUnits; ++row) {
    std::uint8_t* u = block.data() + kUnitOffset + kUnitSize * row;
    PutBE32(u + kIp, DottedIpValue(Text(kColIp, row)));
    u[kEnable] = Checked(row) ? 1 : 0;
    // One byte is enough for a slave ID, since CheckIn accepts no more than 247.
    u[kSlaveId] = static_cast<std::uint8_t>(Count(kColSlaveId, row));
    PutBE16(u + kRx, static_cast<std::uint16_t>(Count(kColRx, row)));
    PutBE16(u + kRy, static_cast<std::uint16_t>(Count(kColRy, row)));
    u[kRead] = static_cast<std::uint8_t>(Count(kColRead, row));
    u[kWrite] = static_cast<std::uint8_t>(Count(kColWrite, row));
  }
}

void MyCug3::SetColumnStyle(bool enabled) {
  for (int row = 0; row < Rows(); ++row) {
    for (int c = 0; c < kColumns; ++c) Cell(c, row).centred = true;
  }
  // Only the flag changes here; the colours and pictures follow when ApplyEnabledLook is called.
  m_enabled = enabled;
}

void MyCug3::PaintRow(int row) {
  GridCell& box = Cell(kColEnable, row);
  box.picture = box.checked ? (m_enabled ? kBmpChecked : kBmpCheckedGrey)
                            : (m_enabled ? kBmpUnchecked : kBmpUncheckedGrey);
  // An unticked unit is drawn grey even in an enabled table, in line with OnEditStart, which
  // refuses edits in such a row.
  const Rgb colour = m_enabled && box.checked ? kRgbBlack : kRgbGreyText;
  for (int c = 0; c < kColumns; ++c) Cell(c, row).textColour = colour;
}

void MyCug3::ApplyEnabledLook() {
  for (int row = 0; row < Rows(); ++row) PaintRow(row);
  Redraw();
}

void MyCug3::RecomputeMapping(int areaColumn, int start) {
  // No row has the number -1, so every count is taken from its cell.
  RecomputeMappingWithEdit(areaColumn, -1, 0, start);
}

// Packs the units' ranges one after another from the start address. Start 100 with counts 8, 0 and
// 4 gives M100, "----" and M108, and if all later counts are 0, the page is sent 112, the address
// after the last one used.
void MyCug3::RecomputeMappingWithEdit(int areaColumn, int editRow, int editCount, int start) {
  const int area = AreaIndex(areaColumn);
  if (area < 0 || area > 3) return;
  // Kept so that OnEditFinish can compute the area again without being given the start.
  m_starts[area] = start;
  const char prefix = area < 2 ? 'M' : 'D';
  // The sum covers only units that were given addresses and places the next one; the total covers
  // all units, so the page also learns of an overrun.
  int sum = 0, total = 0;
  for (int row = 0; row < kUnits; ++row) {
    // While an edit is being finished the cell may still hold the old text, so the new count is
    // passed in for that row.
    const int n = row == editRow ? editCount : Count(areaColumn - 1, row);
    total += n;
    std::string text;
    if (n == 0) {
      text = "----";
    } else {
      const int first = start + sum;
      // A unit past the area's end takes no addresses from those below it.
      if (row == 0 || first <= AreaLimit(area)) {
        // Row 0 gets its address even when the start lies beyond the limit. For the others only
        // the first address is compared, so a range may begin inside the area and end outside it.
        text = prefix + std::to_string(first);
        sum += n;
      } else {
        text = "xxxx";
      }
    }
    SetText(areaColumn, row, text);
  }
  Redraw();
  NotifyWith(kTotalMessage, areaColumn, start + total);
}

std::optional<Rgb> MyCug3::SideColour(int row) const {
  if (row == CurrentRow()) return kRgbSideHighlight;
  return std::nullopt;
}

void MyCug3::ToggleCheck(int row) {
  Cell(kColEnable, row).checked = !Checked(row);
  PaintRow(row);
  Redraw();
  Notify(kColEnable, row);
}

void MyCug3::OnLClicked(int column, int row, bool down) {
  if (!m_enabled || !down) return;
  if (column == kColEnable) {
    ToggleCheck(row);
  } else {
    // Mapping columns are not sorted out here; OnEditStart is where they and unticked units are
    // refused.
    StartEdit(column, row);
  }
}

void MyCug3::OnKeyDown(int& key) {
  if (!m_enabled) return;
  const int column = CurrentColumn(), row = CurrentRow();
  if ((key == kKeySpace || key == kKeyEnter) && column == kColEnable) {
    ToggleCheck(row);
    key = 0;
  } else if (key == kKeyTab) {
    // Tab visits all columns of the row, the computed ones included, and wraps to the first.
    GotoCell((column + 1) % kColumns, row);
    key = 0;
  }
}

void MyCug3::OnCharDown(int& character) {
  if (!m_enabled || character < ' ' || character == 127) return;
  if (character == ' ' && CurrentColumn() == kColEnable) return;  // the key toggled it
  StartEdit(CurrentColumn(), CurrentRow(), character);
  Notify(CurrentColumn(), CurrentRow());
}

bool MyCug3::OnEditStart(int column, int row) {
  if (!m_enabled || column == kColEnable || IsMapColumn(column)) return false;
  return Checked(row);
}

// Judges a text without changing the table, and returns an empty result when there is nothing to
// object to. Columns without a rule pass.
MyCug3::CheckResult MyCug3::CheckIn(int column, int row, const std::string& text) const {
  auto fail = [this](int id) {
    const ModuleMessage m = MessageFor(Profile(), id);
    return CheckResult{m.id, m.text};
  };
  const auto number = DecimalCellValue(text);
  switch (column) {
    case kColSlaveId:
      if (!number || *number < 1 || *number > 247) return fail(IDS_RTU_SLAVE_ID_RANGE);
      break;
    case kColIp:
      if (!IsDottedIpText(text)) return fail(IDS_IP_FORMAT);
      break;
    case kColRx:
    case kColRy: {
      const int other = Count(column == kColRx ? kColRy : kColRx, row);
      // RX and RY of a unit share one limit: with 40 in RY, RX may be at most kMaxBits - 40. The
      // number is first compared alone, so a huge one is refused before the sum is formed.
      if (!number || *number > kMaxBits || *number + other > kMaxBits) {
        return fail(IDS_RTU_RX_RY_RANGE);
      }
      break;
    }
    case kColRead:
    case kColWrite:
      if (!number || *number > kMaxRegisters) return fail(IDS_RTU_AO_RANGE);
      break;
    default:
      break;
  }
  return {};
}

bool MyCug3::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (!cancelled) {
    const CheckResult result = CheckIn(column, row, text);
    if (!result.ok()) {
      ShowMessage(result.stringId, result.text);
      return false;
    }
    // Only the four counts shift addresses. The mapping is brought up to date before Notify, so
    // the page hears of the new total first and of the edited cell second.
    if (column == kColRx || column == kColRy || column == kColRead || column == kColWrite) {
      const int areaColumn = column + 1;
      const int count = static_cast<int>(DecimalCellValue(text).value_or(0));
      RecomputeMappingWithEdit(areaColumn, row, count, m_starts[AreaIndex(areaColumn)]);
    }
  }
  // Reached after a cancelled edit too, where neither the check nor the computation has run.
  Notify(column, row);
  return true;
}

}  // namespace fw
