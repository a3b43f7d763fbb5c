/*
 * Fills a grid with controller-exchange entries from the current node's block, lets the user edit
 * them, and writes them back to the work record's block or to and from a CSV file. The base code
 * handles each entry's enable bit, station and IP address, and hands the two transfer rows to
 * virtual calls of the derived table. Typed and imported texts both end in CheckIn, so one set of
 * rules covers both. The enabled state picks bitmaps and text colours, so ApplyEnabledLook has to
 * run after that state changes. Edits reach the page through Notify, whose column and row
 * ChangeBits turns into mask bits.
 */
#include "modules/framework/core/grids/transfer_table_grid.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "common/core/grid/csv_table.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {
// Columns 3 and 6 hold the transfer's device types; with the box and the
// arrow they take no typing.
bool TakesTyping(int column) { return column != 0 && column != 3 && column != 5 && column != 6; }

// A text that DecimalCellValue gives no value for counts as 0, so storing never stops on a station
// cell.
std::uint32_t EntryNumber(const std::string& text) { return DecimalCellValue(text).value_or(0); }
}  // namespace

const ModuleProfile* TransferTableGrid::Profile() const {
  return m_doc ? &m_doc->Profile() : nullptr;
}

std::string TransferTableGrid::ModuleText(int stringId) const {
  return TextFor(Profile(), stringId);
}

TransferTableGrid::CheckResult TransferTableGrid::ModuleCheck(int stringId) const {
  const ModuleMessage m = MessageFor(Profile(), stringId);
  return {m.id, m.text};
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string TransferTableGrid::LowerText(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The grid size comes first because the headings, widths and row cells set below need their
// columns and rows to exist. Taking the widths as an array reference makes the compiler insist on
// exactly kColumns of them.
void TransferTableGrid::SetupTable(const int (&widths)[kColumns], const std::string& masterHeading,
                                   const std::string& slaveHeading) {
  SetGridSize(kColumns, Rows());
  headingHeight = 28;
  sideWidth = 23;
  SetHeading(kColEnable, {ModuleText(IDS_HEADING_ENABLE)});
  SetHeading(kColSlaveId, {ModuleText(IDS_HEADING_SLAVE_ID)});
  SetHeading(kColIp, {ModuleText(IDS_HEADING_IP_ADDRESS)});
  SetHeading(3, {masterHeading, 2});
  SetHeading(6, {slaveHeading, 2});
  SetHeading(kColQuantity, {ModuleText(IDS_HEADING_QUANTITY)});
  for (int c = 0; c < kColumns; ++c) SetColumnWidth(c, widths[c]);
  SetupEntryRows();
}

// Reads the current node, while StoreToRecord writes the protocol's work record. Without a
// document, a current node or a full-sized block the cells keep what they had.
void TransferTableGrid::LoadFromRecord() {
  const NodeRecord* node = m_doc ? m_doc->Nodes().Current() : nullptr;
  if (!node) return;
  const auto block = node->Block(m_block.id);
  if (block.size() < m_block.size) return;
  const std::uint8_t* b = block.data();
  const std::uint32_t mask = GetBE32(b + m_block.entryMaskOffset);
  for (int k = 0; k < Entries(); ++k) {
    const int r = 2 * k;
    // Entry 0 sits in the top bit: a mask of 0xA0000000 ticks entries 0 and 2 and unticks the
    // others.
    SetCheck(r, (mask >> (31 - k)) & 1);
    SetText(kColSlaveId, r, std::to_string(GetBE16(b + m_block.slaveIdOffset + 2 * k)));
    SetText(kColIp, r, DottedIpText(GetBE32(b + m_block.slaveIpOffset + 4 * k)));
    for (int t = 0; t < 2; ++t) LoadTransfer(b, k, t);
  }
  ApplyEnabledLook();
}

bool TransferTableGrid::StoreToRecord() {
  if (!m_doc) return false;
  auto block = m_doc->Protocol().WorkRecord().Block(m_block.id);
  if (block.size() < m_block.size) return false;
  std::uint8_t* b = block.data();
  // One bit for each entry of the table, from the top: 4 entries give ~0x0FFFFFFF = 0xF0000000.
  // The shift is defined only while Entries() is below 32.
  const std::uint32_t shown = ~(0xFFFFFFFFu >> Entries());
  // The shown bits start at zero in either case, so the loop only has to set the ticked ones.
  std::uint32_t mask =
      m_block.keepsUnshownEntryBits ? GetBE32(b + m_block.entryMaskOffset) & ~shown : 0;
  for (int k = 0; k < Entries(); ++k) {
    const int r = 2 * k;
    if (Cell(kColEnable, r).checked) mask |= 0x80000000u >> k;
    PutBE16(b + m_block.slaveIdOffset + 2 * k,
            static_cast<std::uint16_t>(EntryNumber(Text(kColSlaveId, r))));
    PutBE32(b + m_block.slaveIpOffset + 4 * k, DottedIpValue(Text(kColIp, r)));
    for (int t = 0; t < 2; ++t) {
      // Stopping here leaves the block partly written: earlier fields are in it, the mask is not.
      // The caller must look at the result before using the block.
      if (!StoreTransfer(b, k, t)) return false;
    }
  }
  PutBE32(b + m_block.entryMaskOffset, mask);
  return true;
}

// With first "A" and rest "B,C" the transfer part reads "A <=,B,C,<quantity>,A =>,B,C,<quantity>".
// The order has to match the fields that AddTransferFields appends.
std::string TransferTableGrid::CsvHeaderOf(const std::string& first,
                                           const std::string& rest) const {
  const std::string tail = rest + "," + ModuleText(IDS_HEADING_QUANTITY);
  return ModuleText(IDS_HEADING_ENABLE) + "," + ModuleText(IDS_HEADING_SLAVE_ID) + "," +
         ModuleText(IDS_HEADING_IP_ADDRESS) + "," + first + " <=," + tail + "," + first +
         " =>," + tail;
}

bool TransferTableGrid::ExportCsv(const std::string& path, std::string* error) const {
  std::vector<std::vector<std::string>> rows;
  for (int k = 0; k < Entries(); ++k) {
    const int r = 2 * k;
    std::vector<std::string> fields = {Cell(kColEnable, r).checked ? "true" : "false",
                                       Text(kColSlaveId, r), Text(kColIp, r)};
    // Read transfer first, then write; ParseImportLine relies on this order and on each call
    // adding TransferFieldCount() fields.
    for (int row : {r, r + 1}) AddTransferFields(row, fields);
    rows.push_back(std::move(fields));
  }
  return qrv::WriteCsvTable(path, CsvHeader(), rows, error);
}

TransferTableGrid::CheckResult TransferTableGrid::ParseImportLine(
    const std::vector<std::string>& f, ImportedEntry& entry) const {
  const std::size_t perTransfer = TransferFieldCount();
  // Further fields are ignored. With 4 fields per transfer a line needs at least 11, and the write
  // transfer starts at field 7.
  if (f.size() < 3 + 2 * perTransfer) return ModuleCheck(IDS_FILE_FORMAT_ERROR);
  const std::string enable = LowerText(f[0]);
  if (enable != "true" && enable != "false") return ModuleCheck(IDS_ENABLE_VALUE_RANGE);
  // An empty IP address alone marks the entry as cleared. The enable word is still checked, but
  // the entry comes in unticked and its station is dropped.
  const bool cleared = f[2].empty();
  entry.enabled = enable == "true" && !cleared;
  // Both rows get the station and IP address, because CheckIn sees the texts of one row only.
  for (RowTexts& row : entry.rows) {
    row[kColSlaveId] = cleared ? std::string() : f[1];
    row[kColIp] = f[2];
  }
  if (!cleared && !IsDottedIpText(f[2])) return ModuleCheck(IDS_IP_FORMAT);
  for (int t = 0; t < 2; ++t) {
    const CheckResult transfer = ParseTransfer(&f[3 + perTransfer * t], entry.rows[t], cleared);
    if (!transfer.ok()) return transfer;
  }
  if (cleared) return {};
  // The cells are stored as decimal numbers, so what the file holds must
  // also pass the checks of a typed cell: a hex-looking address, a station
  // above 255 or a quantity above 100 would otherwise reach the device
  // unchecked or changed.
  for (const RowTexts& row : entry.rows) {
    for (int column : {kColSlaveId, kColControllerAddress, kColDeviceAddress, kColQuantity}) {
      const CheckResult result = CheckIn(column, row);
      if (!result.ok()) return result;
    }
  }
  return {};
}

void TransferTableGrid::PutEntry(int entry, const ImportedEntry& imported) {
  const int r = 2 * entry;
  SetCheck(r, imported.enabled);
  SetText(kColSlaveId, r, imported.rows[0][kColSlaveId]);
  SetText(kColIp, r, imported.rows[0][kColIp]);
  for (int t = 0; t < 2; ++t) PutTransfer(r + t, imported.rows[t]);
}

// Only the even row of a pair gets the box and the station and IP edits; both rows get an arrow
// and a quantity. Rows 0 and 2 carry the side texts "1" and "2".
void TransferTableGrid::SetupEntryRows() {
  for (int row = 0; row < Rows(); ++row) {
    const bool first = row % 2 == 0;
    SetSideText(row, first ? std::to_string(row / 2 + 1) : "");
    for (int c = 0; c < kColumns; ++c) Cell(c, row).centred = true;
    if (first) {
      Cell(kColEnable, row).kind = CellKind::Check;
      Cell(kColSlaveId, row).kind = CellKind::Edit;
      Cell(kColSlaveId, row).mask = "999";
      Cell(kColIp, row).kind = CellKind::Edit;
    }
    Cell(kColArrow, row).kind = CellKind::Picture;
    Cell(kColQuantity, row).kind = CellKind::Edit;
    Cell(kColQuantity, row).mask = "999";
  }
}

// The picture depends on m_enabled as well as the tick, so calling this again with an unchanged
// tick refreshes the box after the state changes.
void TransferTableGrid::SetCheck(int row, bool checked) {
  GridCell& box = Cell(kColEnable, row);
  box.checked = checked;
  box.picture = checked ? (m_enabled ? kBmpChecked : kBmpCheckedGrey)
                        : (m_enabled ? kBmpUnchecked : kBmpUncheckedGrey);
}

void TransferTableGrid::ToggleCheck(int row) {
  SetCheck(row, !Cell(kColEnable, row).checked);
  Redraw();
}

void TransferTableGrid::SetColumnStyle(bool enabled) {
  for (int row = 0; row < Rows(); ++row) {
    for (int c = 0; c <= 6; ++c) Cell(c, row).centred = true;
  }
  m_enabled = enabled;
}

void TransferTableGrid::ApplyEnabledLook() {
  for (int row = 0; row < Rows(); ++row) {
    const bool read = row % 2 == 0;
    if (read) SetCheck(row, Cell(kColEnable, row).checked);
    Cell(kColArrow, row).picture = read ? (m_enabled ? kBmpReadArrow : kBmpReadArrowGrey)
                                        : (m_enabled ? kBmpWriteArrow : kBmpWriteArrowGrey);
    for (int c = 0; c < kColumns; ++c) Cell(c, row).textColour = TextColour();
  }
  Redraw();
}

// Both rows of an entry give the same bit: rows 2 and 3 both mean entry 1, 0x08000000. The import
// note (99, 99) passes the column test above it because 99 is not below kColumns. For 4 entries it
// yields 0x3E000000.
std::uint32_t TransferTableGrid::ChangeBits(int column, int row) const {
  if (column == kColEnable) return kEntryMaskBit;
  if (column >= 1 && column < kColumns && row >= 0 && row < Rows()) return EntryBit(row / 2);
  if (column == kImportedNote && row == kImportedNote) {
    std::uint32_t bits = kEntryMaskBit;
    for (int k = 0; k < Entries(); ++k) bits |= EntryBit(k);
    return bits;
  }
  return 0;
}

std::optional<Rgb> TransferTableGrid::SideColour(int row) const {
  if (row == CurrentRow() && row % 2 == 0) return kRgbSideHighlight;
  return std::nullopt;
}

void TransferTableGrid::OnLClicked(int column, int row, bool down) {
  if (row % 2 == 1 && column <= kColIp) {
    --row;  // the entry's shared cells answer in its first row
    GotoCell(column, row);
  }
  // The move to the entry's first row above happens even in a disabled grid; ticking, notifying
  // and editing do not.
  if (!m_enabled || !down) return;
  if (column == kColEnable && row % 2 == 0) {
    ToggleCheck(row);
    Notify(column, row);
    return;
  }
  if (!ClickReaches(column)) return;
  Notify(column, row);
  if (column >= kColSlaveId) StartEdit(column, row);
}

// Setting key to 0 marks it as used up. Tab stays in the row and wraps from column 8 to column 0.
void TransferTableGrid::OnKeyDown(int& key) {
  if (!m_enabled) return;
  const int column = CurrentColumn(), row = CurrentRow();
  if ((key == kKeySpace || key == kKeyEnter) && column == kColEnable && row % 2 == 0) {
    ToggleCheck(row);
    Notify(column, row);
    key = 0;
  } else if (key == kKeyTab) {
    GotoCell((column + 1) % kColumns, row);
    key = 0;
  }
}

void TransferTableGrid::OnCharDown(int& character) {
  if (!m_enabled || character < ' ' || character == 127) return;
  if (character == ' ' && CurrentColumn() == kColEnable) return;  // the key toggled it
  StartEdit(CurrentColumn(), CurrentRow(), character);
  Notify(CurrentColumn(), CurrentRow());
}

bool TransferTableGrid::OnEditStart(int column, int row) {
  if (!m_enabled || !TakesTyping(column)) return false;
  // The station and IP address are stored from the first row only, so an edit in the second row is
  // refused and the cursor moves up instead.
  if ((column == kColSlaveId || column == kColIp) && row % 2 == 1) {
    GotoCell(column, row - 1);
    return false;
  }
  return true;
}

// A refused text returns false without a notification. A cancelled edit skips the check but is
// still notified.
bool TransferTableGrid::OnEditFinish(int column, int row, const std::string& text,
                                     bool cancelled) {
  if (!cancelled && TakesTyping(column) && !PassesCellCheck(column, row, text)) return false;
  Notify(column, row);
  return true;
}

TransferTableGrid::RowTexts TransferTableGrid::RowOf(int row) const {
  RowTexts texts;
  for (int c = 0; c < kColumns; ++c) texts[c] = Text(c, row);
  return texts;
}

// The new text goes into a copy of the row, so a rule can compare it with the other columns while
// the grid keeps the old text.
TransferTableGrid::CheckResult TransferTableGrid::CheckCell(int column, int row,
                                                            const std::string& text) const {
  RowTexts texts = RowOf(row);
  texts[column] = text;
  return CheckIn(column, texts);
}

void TransferTableGrid::ClearEntry(int entry) {
  const int r = 2 * entry;
  SetCheck(r, false);
  for (int row : {r, r + 1}) {
    for (int column : {kColSlaveId, kColIp, kColControllerAddress, kColDeviceAddress, kColQuantity})
      SetText(column, row, "");
  }
}

bool TransferTableGrid::ImportEntries(const std::string& path, std::string* error) {
  const auto lines = qrv::ReadCsvTable(path, static_cast<std::size_t>(Entries()), error);
  if (!lines) return false;
  // Parsed lines wait here until all have passed, which is what lets a bad line return with the
  // table untouched.
  std::vector<std::optional<ImportedEntry>> entries;
  for (std::size_t k = 0; k < lines->size(); ++k) {
    const qrv::CsvLine& line = (*lines)[k];
    if (!line) {
      entries.emplace_back(std::nullopt);  // a blank line keeps its entry
      continue;
    }
    ImportedEntry entry;
    const CheckResult result = ParseImportLine(*line, entry);
    if (!result.ok()) {
      char prefix[32];
      // The number is the entry's first grid row counted from 1, not its side text: the second
      // line reports "No.3".
      std::snprintf(prefix, sizeof prefix, "No.%d ", static_cast<int>(2 * k + 1));
      ShowMessage(result.stringId, prefix + result.text);
      return false;  // told here; error stays for file failures
    }
    entries.emplace_back(std::move(entry));
  }
  // A file of 2 lines in a table of 4 entries fills entries 0 and 1 and clears 2 and 3; a blank
  // line among them leaves its entry alone.
  for (int k = 0; k < Entries(); ++k) {
    if (k >= static_cast<int>(entries.size())) {
      ClearEntry(k);
    } else if (entries[k]) {
      PutEntry(k, *entries[k]);
    }
  }
  ApplyEnabledLook();
  Notify(kImportedNote, kImportedNote);
  return true;
}

}  // namespace fw
