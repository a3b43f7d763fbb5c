/*
 * Describes the bit and word monitor lists as tables of offsets and moves them between a raw
 * big-endian block and MonitorEntry values. ReadMonitorList and WriteMonitorList take the same
 * layout from the kind, so a change to one must be matched in the other. PointBit picks a single
 * point's flag out of register bytes.
 */
#include "modules/framework/core/grids/device_monitor_block.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {

// The parts of block 44 lie end to end: the bit tag at 4, its entries at 6 to 405, the word tag at
// 406, its entries at 408 to 807, then the kind digits from 808 and 908 up to the size of 1008.
const MonitorKind kBitMonitor = {
    0x80000000, 4,    808,  1,    0,    1,    IDS_MON_MODBUS_DEC_BIT_RANGE,
    0x20FB,     7,    0x2108, 7,  1652, 500,  1653,
    1650,       1651, 0x4E1, 0x4E2, 0x4DD, "BIT_MONITOR", false, 406};
const MonitorKind kWordMonitor = {
    0x40000000, 406,  908,  4,    3,    4,    IDS_MON_MODBUS_DEC_WORD_RANGE,
    0x22FB,     100,  0x235F, 7,  1702, 300,  1703,
    1700,       1701, 0x4E3, 0x4E4, 0x4DE, "WORD_MONITOR", true, 4};

std::array<MonitorEntry, kMonitorEntries> ReadMonitorList(std::span<const std::uint8_t> block,
                                                          const MonitorKind& kind) {
  std::array<MonitorEntry, kMonitorEntries> list{};
  if (block.size() < kind.blockSize) return list;
  for (int i = 0; i < kind.entries && i < kMonitorEntries; ++i) {
    const std::uint8_t* e = block.data() + kind.tagOffset + 2 + 4 * i;
    list[i] = {e[0], e[1], GetBE16(e + 2), block[kind.kindOffset + i]};
  }
  return list;
}

void WriteMonitorList(std::span<std::uint8_t> block, const MonitorKind& kind,
                      const std::vector<MonitorEntry>& entries) {
  if (block.size() < kind.blockSize) return;
  PutBE16(block.data() + kind.tagOffset, kind.listTag);
  PutBE16(block.data() + kind.pairTagOffset, kind.listTag);
  const int count = std::min(kind.entries, kMonitorEntries);
  int i = 0;
  for (const MonitorEntry& entry : entries) {
    if (i == count) break;
    std::uint8_t* e = block.data() + kind.tagOffset + 2 + 4 * i;
    // Amount and station get one byte each, so a value above 255 would lose its high bits.
    e[0] = static_cast<std::uint8_t>(entry.amount);
    e[1] = static_cast<std::uint8_t>(entry.station);
    PutBE16(e + 2, entry.address);
    block[kind.kindOffset + i] = static_cast<std::uint8_t>(entry.kindDigit);
    ++i;
  }
  // The rest of this list is empty; the other list is not this page's.
  for (; i < count; ++i) {
    std::fill_n(block.begin() + kind.tagOffset + 2 + 4 * i, 4, 0);
    block[kind.kindOffset + i] = 0;
  }
}

bool PointBit(std::span<const std::uint8_t> registers, int point) {
  const std::size_t at = static_cast<std::size_t>(point / 16) * 2;
  // Point 17 gives byte offset 2 and bit 1. The sign needs its own test: -1 / 16 is 0, which would
  // pass the size test and lead to a negative shift.
  if (point < 0 || at + 1 >= registers.size()) return false;
  return (GetBE16(registers.data() + at) >> (point % 16)) & 1;
}

}  // namespace fw
