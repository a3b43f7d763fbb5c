// The drive addresses the card watches: the selection the Parameter List's
// check boxes edit (100 slots), the block 8 word ranges the card holds, and
// the ranges the Monitor page builds from the selection (16 at most).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "modules/kq20/core/drive_data.h"

namespace kq20 {

inline constexpr int kSelectionSlots = 100, kMonitorRanges = 16;
inline constexpr std::uint8_t kHoldingRegisterClass = 4;

struct MonitorSlot {
  std::uint8_t used = 0, station = 0;
  std::uint16_t address = 0;
  std::uint8_t classDigit = 0, known = 0;
  bool HoldsAddress() const { return station != 0; }
  bool Free() const { return station == 0 && address == 0; }
};
using MonitorSelection = std::array<MonitorSlot, kSelectionSlots>;

struct MonitorRange {
  std::uint8_t count = 0, station = 0;
  std::uint16_t start = 0;
  std::uint8_t classDigit = 0;
  bool Empty() const { return count == 0 || station == 0; }
};
using MonitorRangeList = std::array<MonitorRange, kMonitorRanges>;

// Station higher first, then address (start) lower first; free slots last.
void SortSelection(MonitorSelection& selection);
void SortRanges(MonitorRangeList& ranges);

// Block 8's word range j (0-15), bytes as the card holds them (change bits first).
MonitorRange WordRange(std::span<const std::uint8_t> block8, int j);
void SetWordRange(std::span<std::uint8_t> block8, int j, const MonitorRange& range);

// An address the drive lists as a parameter.
bool IsListedParameter(const DriveParameterTable& table, std::uint16_t address);

// The selection as the card's word ranges give it, in stored order, each
// address once; at most 100 addresses.
void SelectionFromBlock(std::span<const std::uint8_t> block8, const DriveParameterTable& table,
                        MonitorSelection& selection);

// The selection as ranges: listed parameters first, then the others, each
// in slot order; consecutive addresses share a range. False when more than
// 16 ranges were needed (the first 16 stay). Sorted.
bool BuildMonitorRanges(const MonitorSelection& selection, const DriveParameterTable& table,
                        std::uint8_t station, MonitorRangeList& ranges);

}  // namespace kq20
