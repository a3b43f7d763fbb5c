/*
 * Shows the four connections of block 12 as editable text and writes the cells back into the
 * block. Loading fills the cells, and they then hold the values until storing parses them again. A
 * typed text is checked before it reaches its cell, then the owner is notified of the row and
 * dependent cells are refreshed; a list choice is vetted in the same way. Both directions skip a
 * block shorter than 184 bytes. The editable grids share the locking and input handling, while the
 * status grid only carries its values through.
 */
#include "modules/gateway/kq32/core/ethernet_ip_grids.h"

#include <algorithm>
#include <cstdlib>

#include "common/core/grid/cell_text_checks.h"
#include "common/core/text/string_table.h"
#include "modules/gateway/kq32/core/ethernet_ip_block.h"

namespace kq32 {

namespace {

using namespace eip;

// The number a cell holds as a C reader takes it: its leading digits, 0
// for none (the cells' masks let only digits in).
std::uint64_t CellNumber(const std::string& text) {
  // 64 bits are needed for the RPI cells: their mask lets 9999999999 in, which must stay above
  // 4294967295 for the range check to refuse it.
  return std::strtoull(text.c_str(), nullptr, 10);
}

// Keeps the low 16 bits only, so 65536 would become 0; the range checks hold typed values to 65535
// or less.
std::uint16_t Cell16(const std::string& text) {
  return static_cast<std::uint16_t>(CellNumber(text));
}

// Runs first in each grid's constructor, because SetColumnKind walks the rows and columns set
// here. An editable grid needs exactly as many entries as its kColumns: with more, ApplyLook would
// index past m_kinds and at() would throw.
void SetUpColumns(fw::GridModel& grid, std::initializer_list<std::pair<const char*, int>> columns) {
  grid.SetGridSize(static_cast<int>(columns.size()), EthernetIpGrid::kRows);
  int c = 0;
  for (const auto& [heading, width] : columns) {
    grid.SetHeading(c, {heading});
    grid.SetColumnWidth(c, width);
    ++c;
  }
  grid.sideWidth = 23;
  for (int r = 0; r < EthernetIpGrid::kRows; ++r) grid.SetSideText(r, std::to_string(r + 1));
}

}  // namespace

std::string EthernetIpText(int id) {
  // These texts quote the limits that the CheckCell methods test, so a changed limit has to be
  // changed in both places.
  static const qrv::StringTable kTexts = {
      {IDS_EIP_IP_FORMAT, "IP Address format is [192.168.1.1]"},
      {IDS_EIP_RPI_RANGE, "O->T / T->O RPI range in [5000-4294967295]"},
      {IDS_EIP_TIMEOUT_TICK_RANGE, "Timeout tick range in [0-255]"},
      {IDS_EIP_INSTANCE_RANGE, "Instance code rang in [1-65535]"},
      {IDS_EIP_SIZE_RANGE, "{In|Out} size range in [0-256]"},
      {IDS_EIP_SIZE_BYTES_RANGE, "{In|Out} Size * Width range must in [0-511] Bytes"},
  };
  return kTexts.Text(id);
}

// ---- the editable grids ----

EthernetIpGrid::EthernetIpGrid(int columns) : m_kinds(static_cast<std::size_t>(columns)) {}

void EthernetIpGrid::SetColumnKind(int column, fw::CellKind kind, const std::string& mask,
                                   std::vector<std::string> options) {
  // The kind is kept here as well as in the cells, since locking strips editor and list from the
  // cells and unlocking must bring them back. The calls come from the derived constructors, where
  // the virtual AlwaysGrey already answers for the derived grid.
  m_kinds.at(static_cast<std::size_t>(column)) = {kind, mask, std::move(options)};
  ApplyLook();
}

void EthernetIpGrid::SetEditable(bool editable) {
  m_editable = editable;
  ApplyLook();
  Redraw();
}

void EthernetIpGrid::ApplyLook() {
  for (int r = 0; r < Rows(); ++r) {
    for (int c = 0; c < Columns(); ++c) {
      fw::GridCell& cell = Cell(c, r);
      const ColumnKind& k = m_kinds.at(static_cast<std::size_t>(c));
      // A locked grid offers neither editor nor list.
      cell.kind = m_editable ? k.kind : fw::CellKind::Text;
      cell.mask = k.mask;
      cell.options = m_editable ? k.options : std::vector<std::string>{};
      cell.textColour = (m_editable && !AlwaysGrey(c)) ? fw::kRgbBlack : kLockedText;
    }
  }
}

void EthernetIpGrid::OnLClicked(int column, int row, bool down) {
  // Only the press counts; the release of the same click does nothing.
  if (!m_editable || !down) return;
  if (IsTextColumn(column)) {
    StartEdit(column, row);
  } else if (IsListColumn(column)) {
    // A press on a list cell notifies at once, so the row counts as changed even when no other
    // entry is chosen afterwards.
    Notify(column, row);
  }
}

void EthernetIpGrid::OnKeyDown(int& key) {
  if (!m_editable) {
    key = 0;  // a locked grid takes no key
    return;
  }
  if (key == fw::kKeyTab) {
    // Tab stays in its row and wraps: from column 6 of seven, (6 + 1) % 7 leads back to column 0.
    GotoCell((CurrentColumn() + 1) % Columns(), CurrentRow());
    key = 0;
  }
}

void EthernetIpGrid::OnCharDown(int& character) {
  const int column = CurrentColumn(), row = CurrentRow();
  // Lists take no typed text.
  if (!m_editable || !IsTextColumn(column)) {
    character = 0;
    return;
  }
  // The typed character goes into the new editor, and the row is reported as soon as that editor
  // opens, before the text has been checked.
  if (StartEdit(column, row, character)) Notify(column, row);
}

bool EthernetIpGrid::OnEditStart(int column, int row) {
  return m_editable && Valid(column, row) && IsTextColumn(column);
}

// Returning false keeps the editor open. A cancelled edit ends without check, store or
// notification. Otherwise the text must be in the cell before AfterChange runs, because the
// time-out is recalculated from the cells.
bool EthernetIpGrid::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (cancelled) return true;
  if (!PassesCellCheck(column, row, text)) return false;
  SetText(column, row, text);
  Notify(column, row);
  AfterChange(column, row);
  return true;
}

bool EthernetIpGrid::OnDropListChanged(int column, int row, const std::string& text) {
  // AcceptChoice stands last because it may show a message, which must not appear for a locked
  // grid or a column without a list.
  if (!m_editable || !IsListColumn(column) || !AcceptChoice(column, row, text)) return false;
  Notify(column, row);
  AfterChange(column, row);
  return true;
}

// ---- MyCug4: connection parameters ----

MyCug4::MyCug4() : EthernetIpGrid(kColumns) {
  SetUpColumns(*this, {{"Dest IP", 98}, {"Timetick", 65}, {"Timeout Tick", 90},
                       {"Timeout (ms)", 90}, {"Trigger", 125}, {"O->T RPI", 95},
                       {"T->0 RPI", 95}});
  std::vector<std::string> ticks;
  // The entries come from TickText, so each choice is a text that TickCode can turn back into its
  // code.
  for (int code = 0; code < kTickCodes; ++code) ticks.push_back(TickText(static_cast<std::uint8_t>(code)));
  SetColumnKind(kDestIp, fw::CellKind::Edit);
  SetColumnKind(kTimetick, fw::CellKind::DropList, {}, ticks);
  SetColumnKind(kTimeoutTick, fw::CellKind::Edit, "999");
  SetColumnKind(kTimeoutMs, fw::CellKind::Text);
  SetColumnKind(kTrigger, fw::CellKind::DropList, {},
                std::vector<std::string>(kTriggerNames.begin(), kTriggerNames.end()));
  SetColumnKind(kOtRpi, fw::CellKind::Edit, "9999999999");
  SetColumnKind(kToRpi, fw::CellKind::Edit, "9999999999");
}

// The time-out is tick times count: tick "8" with count "100" shows 800. A tick shown as a raw hex
// code has no known length, so the cell is left empty.
void MyCug4::ShowTimeout(int row) {
  const auto code = TickCode(Text(kTimetick, row));
  SetText(kTimeoutMs, row,
          code ? std::to_string(static_cast<std::uint64_t>(1u << *code) * CellNumber(Text(kTimeoutTick, row)))
               : std::string());
}

void MyCug4::LoadFromRecord(std::span<const std::uint8_t> block) {
  if (block.size() < kBlockBytes) return;
  for (int r = 0; r < kRows; ++r) {
    const std::uint8_t* p = block.data() + ParamAt(r);
    SetText(kDestIp, r, DestIpText(block.data() + kDestIpOffset + 4 * static_cast<std::size_t>(r)));
    SetText(kTimetick, r, TickText(p[kTickCode]));
    SetText(kTimeoutTick, r, std::to_string(p[kTimeoutTicks]));
    ShowTimeout(r);
    // Inside the class the bare name is the grid column and the eip:: name the byte offset:
    // kTrigger is column 4 but offset 3. Mixing them up still compiles.
    SetText(kTrigger, r, TriggerText(p[eip::kTrigger]));
    SetText(kOtRpi, r, std::to_string(GetLE32(p + eip::kOtRpi)));
    SetText(kToRpi, r, std::to_string(GetLE32(p + eip::kToRpi)));
  }
  Redraw();
}

// Expects cells filled by an earlier load: an empty number cell is stored as 0 and an empty
// address as 255.255.255.255.
void MyCug4::StoreToRecord(std::span<std::uint8_t> block) const {
  if (block.size() < kBlockBytes) return;
  for (int r = 0; r < kRows; ++r) {
    const auto ip = DestIpBytes(Text(kDestIp, r));
    std::copy(ip.begin(), ip.end(), block.begin() + static_cast<std::ptrdiff_t>(kDestIpOffset + 4 * static_cast<std::size_t>(r)));
    std::uint8_t* p = block.data() + ParamAt(r);
    // A code the lists do not hold goes back as the device sent it.
    if (const auto tick = TickCode(Text(kTimetick, r))) p[kTickCode] = *tick;
    p[kTimeoutTicks] = static_cast<std::uint8_t>(CellNumber(Text(kTimeoutTick, r)));
    if (const auto trigger = TriggerCode(Text(kTrigger, r))) p[eip::kTrigger] = *trigger;
    PutLE32(p + eip::kOtRpi, static_cast<std::uint32_t>(CellNumber(Text(kOtRpi, r))));
    PutLE32(p + eip::kToRpi, static_cast<std::uint32_t>(CellNumber(Text(kToRpi, r))));
  }
}

fw::GridModel::CheckResult MyCug4::CheckCell(int column, int /*row*/, const std::string& text) const {
  switch (column) {
    case kDestIp:
      if (text.size() < 7 || text.size() > 15 || std::count(text.begin(), text.end(), '.') != 3)
        return {IDS_EIP_IP_FORMAT, EthernetIpText(IDS_EIP_IP_FORMAT)};
      return {};
    case kTimeoutTick:
      if (CellNumber(text) > 255)
        return {IDS_EIP_TIMEOUT_TICK_RANGE, EthernetIpText(IDS_EIP_TIMEOUT_TICK_RANGE)};
      return {};
    case kOtRpi:
    case kToRpi: {
      const std::uint64_t v = CellNumber(text);
      // An empty cell counts as 0 and is refused here, while an empty time-out count passes as 0.
      if (v < 5000 || v > 4294967295ull) return {IDS_EIP_RPI_RANGE, EthernetIpText(IDS_EIP_RPI_RANGE)};
      return {};
    }
    default:
      return {};
  }
}

void MyCug4::AfterChange(int column, int row) {
  // The time-out shown follows its tick and count.
  if (column == kTimetick || column == kTimeoutTick) ShowTimeout(row);
}

// ---- MyCug4_1: instances ----

MyCug4_1::MyCug4_1() : EthernetIpGrid(kColumns) {
  SetUpColumns(*this, {{"In Instance", 80}, {"In Size", 60}, {"Out Instance", 85},
                       {"Out Size", 65}, {"Width", 75}, {"Config Instance", 110}});
  for (int c : {kInInstance, kOutInstance, kConfigInstance}) SetColumnKind(c, fw::CellKind::Edit, "99999");
  for (int c : {kInSize, kOutSize}) SetColumnKind(c, fw::CellKind::Edit, "999");
  SetColumnKind(kWidth, fw::CellKind::DropList, {},
                std::vector<std::string>(kWidthNames.begin(), kWidthNames.end()));
}

void MyCug4_1::LoadFromRecord(std::span<const std::uint8_t> block) {
  if (block.size() < kBlockBytes) return;
  for (int r = 0; r < kRows; ++r) {
    const std::uint8_t* p = block.data() + InstanceAt(r);
    SetText(kInInstance, r, std::to_string(GetLE16(p + eip::kInInstance)));
    SetText(kInSize, r, std::to_string(GetLE16(p + eip::kInSize)));
    SetText(kOutInstance, r, std::to_string(GetLE16(p + eip::kOutInstance)));
    SetText(kOutSize, r, std::to_string(GetLE16(p + eip::kOutSize)));
    SetText(kWidth, r, WidthText(p[kWidthCode]));
    SetText(kConfigInstance, r, std::to_string(GetLE16(p + eip::kConfigInstance)));
  }
  Redraw();
}

void MyCug4_1::StoreToRecord(std::span<std::uint8_t> block) const {
  if (block.size() < kBlockBytes) return;
  for (int r = 0; r < kRows; ++r) {
    std::uint8_t* p = block.data() + InstanceAt(r);
    PutLE16(p + eip::kInInstance, Cell16(Text(kInInstance, r)));
    PutLE16(p + eip::kInSize, Cell16(Text(kInSize, r)));
    PutLE16(p + eip::kOutInstance, Cell16(Text(kOutInstance, r)));
    PutLE16(p + eip::kOutSize, Cell16(Text(kOutSize, r)));
    // One width is written to all four copies so that they agree, though loading reads only the
    // one at offset 8. An unknown code leaves all four untouched.
    if (const auto width = WidthCode(Text(kWidth, r)))
      for (std::size_t at : kWidthCopies) p[at] = *width;
    PutLE16(p + eip::kConfigInstance, Cell16(Text(kConfigInstance, r)));
  }
}

fw::GridModel::CheckResult MyCug4_1::CheckCell(int column, int row, const std::string& text) const {
  const std::uint64_t v = CellNumber(text);
  switch (column) {
    case kInInstance:
    case kOutInstance:
    case kConfigInstance:
      if (v < 1 || v > 65535) return {IDS_EIP_INSTANCE_RANGE, EthernetIpText(IDS_EIP_INSTANCE_RANGE)};
      return {};
    case kInSize:
    case kOutSize:
      if (v > 256) return {IDS_EIP_SIZE_RANGE, EthernetIpText(IDS_EIP_SIZE_RANGE)};
      // The size is weighed with the width now in its row: 255 * 2 = 510 passes, 256 * 2 = 512 is
      // refused. A width outside the table counts as one byte.
      if (v * static_cast<std::uint64_t>(WidthBytesOf(Text(kWidth, row))) > kMaxSizeBytes)
        return {IDS_EIP_SIZE_BYTES_RANGE, EthernetIpText(IDS_EIP_SIZE_BYTES_RANGE)};
      return {};
    default:
      return {};
  }
}

bool MyCug4_1::AcceptChoice(int column, int row, const std::string& text) {
  if (column != kWidth) return true;
  const auto width = static_cast<std::uint64_t>(WidthBytesOf(text));
  // The same byte limit seen from the width's side. One width serves both sizes, so both must fit:
  // a size of 200 is fine at "2 Bytes" (400) but refuses "4 Bytes" (800).
  if (CellNumber(Text(kInSize, row)) * width > kMaxSizeBytes ||
      CellNumber(Text(kOutSize, row)) * width > kMaxSizeBytes) {
    ShowMessage(IDS_EIP_SIZE_BYTES_RANGE, EthernetIpText(IDS_EIP_SIZE_BYTES_RANGE));
    return false;
  }
  return true;
}

// ---- MyCug4_2: status instances ----

MyCug4_2::MyCug4_2() {
  SetUpColumns(*this, {{"Status In", 75}, {"Status In Size", 90}, {"Status Out", 75},
                       {"Status Out Size", 90}});
  // This grid has no column kinds or lock to apply, so mask and grey colour are set cell by cell.
  for (int r = 0; r < EthernetIpGrid::kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      Cell(c, r).mask = "99999";
      Cell(c, r).textColour = EthernetIpGrid::kLockedText;
    }
  }
}

void MyCug4_2::LoadFromRecord(std::span<const std::uint8_t> block) {
  if (block.size() < kBlockBytes) return;
  for (int r = 0; r < EthernetIpGrid::kRows; ++r) {
    const std::uint8_t* p = block.data() + InstanceAt(r);
    SetText(kStatusIn, r, std::to_string(GetLE16(p + eip::kStatusIn)));
    SetText(kStatusInSize, r, std::to_string(GetLE16(p + eip::kStatusInSize)));
    SetText(kStatusOut, r, std::to_string(GetLE16(p + eip::kStatusOut)));
    SetText(kStatusOutSize, r, std::to_string(GetLE16(p + eip::kStatusOutSize)));
  }
  Redraw();
}

// No cell here can be edited, so this writes back the numbers of the last load.
void MyCug4_2::StoreToRecord(std::span<std::uint8_t> block) const {
  if (block.size() < kBlockBytes) return;
  for (int r = 0; r < EthernetIpGrid::kRows; ++r) {
    std::uint8_t* p = block.data() + InstanceAt(r);
    PutLE16(p + eip::kStatusIn, Cell16(Text(kStatusIn, r)));
    PutLE16(p + eip::kStatusInSize, Cell16(Text(kStatusInSize, r)));
    PutLE16(p + eip::kStatusOut, Cell16(Text(kStatusOut, r)));
    PutLE16(p + eip::kStatusOutSize, Cell16(Text(kStatusOutSize, r)));
  }
}

}  // namespace kq32
