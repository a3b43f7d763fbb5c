/*
 * Converts the watched addresses between block 8's bytes, a list of up to 16 ranges and a flat
 * selection of 100 single addresses. SelectionFromBlock unpacks ranges into slots and
 * BuildMonitorRanges packs slots back into ranges, both asking the parameter table whether an
 * address is listed. No state is kept here; results go into the caller's buffers.
 */
#include "modules/kq20/core/monitor_selection.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace kq20 {
namespace {

// Sixteen ranges of 4 bytes start at 72 and sixteen class bytes at 152, so a block needs at least
// 168 bytes.
constexpr std::size_t kWordRangesAt = 72, kWordClassAt = 152;

// Compares the address alone, so the same address under two stations counts as held.
bool SelectionHolds(const MonitorSelection& selection, std::uint16_t address) {
  return std::any_of(selection.begin(), selection.end(), [address](const MonitorSlot& s) {
    return s.HoldsAddress() && s.address == address;
  });
}

}  // namespace

void SortSelection(MonitorSelection& selection) {
  std::stable_sort(selection.begin(), selection.end(), [](const MonitorSlot& a, const MonitorSlot& b) {
    // When just one slot is free, the other goes first. A slot with station 0 but a nonzero
    // address is not free and lands between the used and the free ones.
    if (a.Free() != b.Free()) return b.Free();
    if (a.station != b.station) return a.station > b.station;
    return a.address < b.address;
  });
}

void SortRanges(MonitorRangeList& ranges) {
  std::stable_sort(ranges.begin(), ranges.end(), [](const MonitorRange& a, const MonitorRange& b) {
    const bool aFree = a.station == 0 && a.start == 0, bFree = b.station == 0 && b.start == 0;
    if (aFree != bFree) return bFree;
    if (a.station != b.station) return a.station > b.station;
    return a.start < b.start;
  });
}

MonitorRange WordRange(std::span<const std::uint8_t> block8, int j) {
  MonitorRange r;
  if (j < 0 || j >= kMonitorRanges || block8.size() < kWordClassAt + kMonitorRanges) return r;
  // The bytes 05 01 00 64 read as count 5, station 1, start 100.
  const std::uint16_t head = fw::GetBE16(block8.data() + kWordRangesAt + 4 * j);
  r.count = static_cast<std::uint8_t>(head >> 8);
  r.station = static_cast<std::uint8_t>(head);
  r.start = fw::GetBE16(block8.data() + kWordRangesAt + 4 * j + 2);
  r.classDigit = block8[kWordClassAt + j];
  return r;
}

void SetWordRange(std::span<std::uint8_t> block8, int j, const MonitorRange& range) {
  if (j < 0 || j >= kMonitorRanges || block8.size() < kWordClassAt + kMonitorRanges) return;
  fw::PutBE16(block8.data() + kWordRangesAt + 4 * j,
              static_cast<std::uint16_t>(range.count << 8 | range.station));
  fw::PutBE16(block8.data() + kWordRangesAt + 4 * j + 2, range.start);
  // The class byte is fixed, whatever range.classDigit says, and empty ranges get it too.
  block8[kWordClassAt + j] = kHoldingRegisterClass;
}

bool IsListedParameter(const DriveParameterTable& table, std::uint16_t address) {
  return FindParameterIndex(table, address) >= 0;
}

void SelectionFromBlock(std::span<const std::uint8_t> block8, const DriveParameterTable& table,
                        MonitorSelection& selection) {
  selection = {};
  int p = 0;
  for (int j = 0; j < kMonitorRanges; ++j) {
    const MonitorRange r = WordRange(block8, j);
    if (r.Empty()) continue;
    for (int k = 0; k < r.count; ++k) {
      const auto a = static_cast<std::uint16_t>(r.start + k);
      // Duplicates are skipped before the limit test, so they take no slot and do not end the loop
      // when the selection is full.
      if (SelectionHolds(selection, a)) continue;
      // Ranges over 100 addresses in all: the selection holds the first 100.
      if (p >= kSelectionSlots) return;
      selection[p++] = {1, r.station, a, r.classDigit,
                        static_cast<std::uint8_t>(IsListedParameter(table, a) ? 1 : 0)};
    }
  }
}

// Only the last opened range can grow, so slot order decides the result. With 10, 11 and 20 listed
// and 12 unlisted, the first pass gives 10 x2 and 20 x1; the second opens 12 x1, since 12 does not
// follow 20. In slot order 11, 10 even two neighbours need two ranges.
bool BuildMonitorRanges(const MonitorSelection& selection, const DriveParameterTable& table,
                        std::uint8_t station, MonitorRangeList& ranges) {
  ranges = {};
  int open = -1;  // the range slots extend
  bool tooMany = false;
  for (int pass = 1; pass >= 0 && !tooMany; --pass) {
    for (const MonitorSlot& slot : selection) {
      if (!slot.HoldsAddress()) continue;
      const bool known = IsListedParameter(table, slot.address);
      if (known != (pass == 1)) continue;
      // The open range carries over between passes, so an unlisted address may extend the last
      // listed range. The count stops at 255, the most its byte can hold.
      if (open >= 0 && slot.address == static_cast<std::uint16_t>(ranges[open].start + ranges[open].count) &&
          ranges[open].count < 0xFF) {
        ++ranges[open].count;
      } else {
        if (open + 1 >= kMonitorRanges) {
          tooMany = true;
          break;
        }
        ranges[++open] = {1, station, slot.address, 0};
      }
      ranges[open].station = station;
      ranges[open].classDigit = slot.classDigit;
    }
  }
  SortRanges(ranges);
  return !tooMany;
}

}  // namespace kq20
