/*
 * Edits a table of station and IP address pairs and converts it to and from a block. Load spreads
 * the block over the rows, edited text goes through CheckCell, and Store packs the filled rows to
 * the front. m_editable gates typing, cutting and pasting, while Load and Store work whether or
 * not it is set.
 */
#include "modules/gateway/core/relay_grid.h"

#include <algorithm>

#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/gateway/core/gateway_strings.h"

namespace gw {

MyCug3_1::MyCug3_1() {
  SetGridSize(kColumns, kRows);
  SetHeading(kColStation, {"Station Address"});
  SetHeading(kColIp, {"Relay IP Address"});
  for (int c = 0; c < kColumns; ++c) SetColumnWidth(c, kColumnWidth);
  for (int r = 0; r < kRows; ++r) {
    SetSideText(r, std::to_string(r + 1));
    Cell(kColStation, r).kind = fw::CellKind::Edit;
    Cell(kColStation, r).mask = "999";
    Cell(kColIp, r).kind = fw::CellKind::Edit;
  }
  ApplyLook();
}

void MyCug3_1::SetEditable(bool editable) {
  m_editable = editable;
  ApplyLook();
  Redraw();
}

void MyCug3_1::ApplyLook() {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      fw::GridCell& cell = Cell(c, r);
      cell.textColour = m_editable ? fw::kRgbBlack : fw::kRgbGreyText;
      cell.backColour = m_editable ? std::nullopt : std::optional<fw::Rgb>(kLockedBack);
    }
  }
}

void MyCug3_1::PutRelayIp(std::uint8_t* p, std::uint32_t address) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(address >> (8 * k));
}

// The inverse of PutRelayIp: it starts at p[3], which ends up in the top byte.
std::uint32_t MyCug3_1::GetRelayIp(const std::uint8_t* p) {
  std::uint32_t address = 0;
  for (int k = 3; k >= 0; --k) address = (address << 8) | p[k];
  return address;
}

void MyCug3_1::Load(std::span<const std::uint8_t> block) {
  // A block that is too short blanks all rows instead of being read in part.
  const bool whole = block.size() >= kBlockSize;
  for (int r = 0; r < kRows; ++r) {
    // Row index 1 takes its station from byte 5 and its address from bytes 108 to 111.
    const int station = whole ? block[kStationOffset + r] : 0;
    SetText(kColStation, r, station ? std::to_string(station) : "");
    SetText(kColIp, r,
            station ? fw::DottedIpText(GetRelayIp(block.data() + kIpOffset + 4 * r)) : "");
  }
  Redraw();
}

void MyCug3_1::Store(std::span<std::uint8_t> block) const {
  // A short block is left untouched.
  if (block.size() < kBlockSize) return;
  // The entries go packed from the first: the table's old ones are cleared.
  std::fill(block.begin() + kStationOffset, block.begin() + kStationOffset + kRows, 0);
  std::fill(block.begin() + kIpOffset, block.begin() + kIpOffset + 4 * kRows, 0);
  // Counts stored entries apart from rows. With only rows 1 and 3 filled, the stations go to bytes
  // 4 and 5 and the addresses to 104 and 108, so the next Load shows them in rows 1 and 2.
  int entry = 0;
  for (int r = 0; r < kRows; ++r) {
    const auto station = fw::DecimalCellValue(Text(kColStation, r));
    if (Text(kColStation, r).empty() || !station) continue;
    block[kStationOffset + entry] = static_cast<std::uint8_t>(*station);
    const std::string& ip = Text(kColIp, r);
    // A row with a station but no valid address is kept, with address 0.
    PutRelayIp(block.data() + kIpOffset + 4 * entry,
               fw::IsDottedIpText(ip) ? fw::DottedIpValue(ip) : 0);
    ++entry;
  }
}

std::optional<fw::Rgb> MyCug3_1::SideColour(int row) const {
  if (row == CurrentRow()) return fw::kRgbSideHighlight;
  return std::nullopt;
}

void MyCug3_1::KeyPressed() {
  if (m_editable) NotifyWith(kMessage, 0, 0);
}

std::string MyCug3_1::CutCells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  if (!m_editable || Editing()) return {};
  // The text is taken before the cells are cleared, since it is the return value.
  const std::string text = CopyText(firstColumn, firstRow, lastColumn, lastRow);
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      if (Valid(c, r)) SetText(c, r, "");
    }
  }
  NotifyWith(kMessage, 0, 0);
  Redraw();
  return text;
}

void MyCug3_1::ClipboardUsed() {
  if (m_editable) NotifyWith(kMessage, 0, 0);
}

void MyCug3_1::OnKeyDown(int& key) {
  if (!m_editable) {
    key = 0;  // a locked grid takes no key
    return;
  }
  // Tab walks the cells left to right, then down, and stays put in the last cell of the last row.
  // Zeroing the key marks it as used.
  if (key == fw::kKeyTab) {
    const bool last = CurrentColumn() == kColumns - 1;
    const int row = last ? CurrentRow() + 1 : CurrentRow();
    if (row < kRows) GotoCell(last ? 0 : CurrentColumn() + 1, row);
    key = 0;
  }
}

void MyCug3_1::OnCharDown(int& character) {
  if (!m_editable) return;
  // The table counts as changed once the editor opens, even if the edit is cancelled later.
  if (StartEdit(CurrentColumn(), CurrentRow(), character)) NotifyWith(kMessage, 0, 0);
}

bool MyCug3_1::OnEditStart(int column, int row) { return m_editable && Valid(column, row); }

bool MyCug3_1::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (cancelled) return true;
  if (!PassesCellCheck(column, row, text)) return false;
  // Retyping the same value sends no notice here.
  if (text != TextBeforeEdit()) Notify(column, row);
  return true;
}

bool MyCug3_1::CanPasteInto(int column, int row) const { return m_editable && Valid(column, row); }

// Empty text passes, so a row can be cleared. "0" and "256" fail the range and "0012" the length.
// The message number may be a variant's own, but the text is looked up under the gateway's id.
fw::GridModel::CheckResult MyCug3_1::CheckCell(int column, int /*row*/,
                                               const std::string& text) const {
  if (text.empty()) return {};
  if (column == kColStation) {
    const auto station = fw::DecimalCellValue(text);
    if (text.size() > 3 || !station || *station < 1 || *station > 255) {
      return {m_stationRangeId, GatewayString(IDS_RELAY_STATION_RANGE)};
    }
  } else if (!fw::IsDottedIpText(text)) {
    return {m_ipFormatId, GatewayString(IDS_RELAY_IP_FORMAT)};
  }
  return {};
}

}  // namespace gw
