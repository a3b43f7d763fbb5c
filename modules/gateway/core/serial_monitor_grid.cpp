/*
 * Edits two lists side by side, bit points in the first two columns and word points in the last
 * two, and converts them to and from a block. List 0 or 1 uses columns 2 * list and 2 * list + 1,
 * so even columns hold stations and odd ones device addresses throughout. m_editable gates keys
 * and mouse, but not Load or Store.
 */
#include "modules/gateway/core/serial_monitor_grid.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/core/grids/device_monitor_address_grid.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace gw {
namespace {

constexpr std::size_t kEntryBytes = 4;

// The unsigned char parameter matters: isxdigit is undefined for negative values. Empty text would
// pass, but CheckCell returns before asking.
bool IsHexText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Four digits at most, so the buffer is large enough. There are no leading zeros: 0x001F becomes
// "1F".
std::string HexText(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

}  // namespace

MyCug2::MyCug2() {
  SetGridSize(kColumns, kRows);
  sideWidth = kSideWidth;
  headingHeight = 2 * kRowHeight;  // the column heading and its number base
  for (int c = 0; c < kColumns; ++c) {
    const int name = IsStationColumn(c) ? fw::IDS_MON_HEADING_STATION : fw::IDS_MON_HEADING_DEVICE_ADDRESS;
    const int base = IsStationColumn(c) ? fw::IDS_MON_HEADING_DECIMAL : fw::IDS_MON_HEADING_HEXADECIMAL;
    SetHeading(c, {fw::DeviceMonitorText(name) + "\n" + fw::DeviceMonitorText(base)});
    SetColumnWidth(c, kColumnWidth);
  }
  for (int r = 0; r < kRows; ++r) {
    SetSideText(r, std::to_string(r + 1));
    for (int c = 0; c < kColumns; ++c) {
      Cell(c, r).kind = fw::CellKind::Edit;
      Cell(c, r).mask = IsStationColumn(c) ? "999" : "aaaa";
    }
  }
  ApplyLook();
}

// Any index other than 0 gives the word group.
MyCug2::GroupHeading MyCug2::Group(int index) const {
  const int id = index == 0 ? fw::IDS_MON_HEADING_MONITOR_BIT : fw::IDS_MON_HEADING_MONITOR_WORD;
  return {id, fw::DeviceMonitorText(id), index == 0 ? kColBitStation : kColWordStation};
}

void MyCug2::SetEditable(bool editable) {
  m_editable = editable;
  ApplyLook();
  Redraw();
}

void MyCug2::ApplyLook() {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      Cell(c, r).textColour = m_editable ? fw::kRgbBlack : fw::kRgbGreyText;
    }
  }
}

void MyCug2::Load(std::span<const std::uint8_t> block) {
  const bool whole = block.size() >= kBlockSize;
  for (int r = 0; r < kRows; ++r) {
    for (int list = 0; list < 2; ++list) {
      // Row index 2 of the word list starts at 72 + 4 * 2 = 80, with the station at 80 and the
      // address at 82.
      const std::size_t at = (list == 0 ? kBitListOffset : kWordListOffset) + kEntryBytes * r;
      const std::uint16_t station = whole ? fw::GetBE16(block.data() + at) : 0;
      const std::uint16_t address = whole ? fw::GetBE16(block.data() + at + 2) : 0;
      SetText(2 * list, r, station ? std::to_string(station) : "");
      // Station 0 alone marks an unused entry. Address 0 under a real station is valid and shows
      // as "0".
      SetText(2 * list + 1, r, station ? HexText(address) : "");
    }
  }
  Redraw();
}

void MyCug2::Store(std::span<std::uint8_t> block) const {
  if (block.size() < kBlockSize) return;
  // Both tags are written even when the lists are empty.
  fw::PutBE16(block.data() + kBitTagOffset, kListTag);
  fw::PutBE16(block.data() + kWordTagOffset, kListTag);
  for (int list = 0; list < 2; ++list) {
    // Moves on only when an entry is stored: bit rows 1 and 4 alone go to bytes 6 and 10. Sixteen
    // entries fill bytes 6 to 69, right up to the word list's tag at 70.
    std::size_t at = list == 0 ? kBitListOffset : kWordListOffset;
    // The entries go packed from the first: the list's old ones are cleared.
    std::fill_n(block.begin() + at, kEntryBytes * kRows, 0);
    for (int r = 0; r < kRows; ++r) {
      const std::string& station = Text(2 * list, r);
      const std::string& address = Text(2 * list + 1, r);
      // A half-filled pair is dropped, not stored with a zero.
      if (station.empty() || address.empty()) continue;
      fw::PutBE16(block.data() + at, static_cast<std::uint16_t>(fw::DecimalCellValue(station).value_or(0)));
      fw::PutBE16(block.data() + at + 2, fw::HexAddressValue(address));
      at += kEntryBytes;
    }
  }
}

void MyCug2::OnEditVerify() {
  // This notice does not wait for CheckCell, so the text may still be incomplete.
  if (m_reportsTypedKeys) Notify(EditColumn(), EditRow());
}

void MyCug2::OnLClicked(int column, int row, bool down) {
  // Opens the editor on the press; the release does nothing.
  if (m_editable && down) StartEdit(column, row);
}

void MyCug2::OnKeyDown(int& key) {
  if (!m_editable) {
    key = 0;  // a locked grid takes no key
    return;
  }
  if (key == fw::kKeyTab) {
    // Tab stays within the row: from column 3 it wraps to (3 + 1) % 4 = 0.
    GotoCell((CurrentColumn() + 1) % kColumns, CurrentRow());
    key = 0;
  } else if (key == fw::kKeyDelete) {
    // Emptying a cell alone changes no list until a value is typed.
    SetText(CurrentColumn(), CurrentRow(), "");
    Redraw();
    key = 0;
  }
}

void MyCug2::OnCharDown(int& character) {
  if (m_editable) StartEdit(CurrentColumn(), CurrentRow(), character);
}

bool MyCug2::OnEditStart(int column, int row) { return m_editable && Valid(column, row); }

bool MyCug2::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (cancelled) return true;
  if (!PassesCellCheck(column, row, text)) return false;
  // A non-empty value is reported even if it equals the old one, and an emptied cell is not
  // reported here.
  if (!text.empty()) Notify(column, row);
  return true;
}

// Station 0 is refused because the block uses it for an unused entry. For addresses "FFFF" passes,
// while "1G" fails on its digit and "00001" on its length. Empty text is accepted, and Store then
// skips the pair.
fw::GridModel::CheckResult MyCug2::CheckCell(int column, int /*row*/, const std::string& text) const {
  if (text.empty()) return {};
  if (IsStationColumn(column)) {
    const auto station = fw::DecimalCellValue(text);
    if (text.size() > 3 || !station || *station < 1 || *station > 255) {
      return {fw::IDS_MON_STATION_RANGE, fw::DeviceMonitorText(fw::IDS_MON_STATION_RANGE)};
    }
  } else if (text.size() > 4 || !IsHexText(text)) {
    return {fw::IDS_MON_ADDRESS_RANGE, fw::DeviceMonitorText(fw::IDS_MON_ADDRESS_RANGE)};
  }
  return {};
}

}  // namespace gw
