/*
 * Converts the monitor list between its block bytes and MonitorEntry rows, and works out which
 * Modbus reads a row needs. Decoding keeps row positions, while encoding closes the gaps between
 * rows. MonitorReadsFor takes single entries and keeps no state.
 */
#include "modules/kq10/core/monitor_list.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace kq10 {

namespace {

constexpr std::size_t kFirstEntryAt = 4, kEntryBytes = 4;

}  // namespace

MonitorList DecodeMonitorList(std::span<const std::uint8_t> block) {
  MonitorList list{};
  for (int i = 0; i < kMonitorRows; ++i) {
    const std::size_t at = kFirstEntryAt + kEntryBytes * static_cast<std::size_t>(i);
    if (at + kEntryBytes > block.size()) break;
    list[i] = {block[at], block[at + 1], fw::GetBE16(&block[at + 2])};
  }
  return list;
}

void EncodeMonitorList(std::span<std::uint8_t> block, std::span<const MonitorEntry> entries) {
  // With a full block the entry area ends at 4 + 4 * 32 = 132; a shorter block lowers that limit.
  const std::size_t end = std::min(block.size(), kFirstEntryAt + kEntryBytes * kMonitorRows);
  // Leaves a block without entry space untouched and keeps the fill below from getting a reversed
  // range.
  if (end <= kFirstEntryAt) return;
  std::fill(block.begin() + kFirstEntryAt, block.begin() + end, 0);
  std::size_t at = kFirstEntryAt;
  for (const MonitorEntry& entry : entries) {
    // Skipping without advancing the write position packs the list: entries in rows 0 and 5 are
    // stored as entries 0 and 1, and decode there next time.
    if (entry.Empty()) continue;
    if (at + kEntryBytes > end) break;
    block[at] = entry.kind;
    block[at + 1] = entry.format;
    fw::PutBE16(&block[at + 2], entry.number);
    at += kEntryBytes;
  }
}

std::optional<MonitorReads> MonitorReadsFor(const MonitorEntry& entry) {
  const auto kind = OperandKindFromCode(entry.kind);
  if (!kind) return std::nullopt;
  std::uint16_t base = 0;
  MonitorReads reads;
  switch (*kind) {
    case OperandKind::RX: base = 0x0400; reads.bitStatus = true; break;
    case OperandKind::RY: base = 0x0500; reads.bitStatus = true; break;
    case OperandKind::T: base = 0x1600; reads.bitStatus = reads.presentValue = true; break;
    case OperandKind::C: base = 0x1E00; reads.bitStatus = reads.presentValue = true; break;
    case OperandKind::R: base = 0x1900; reads.bitStatus = true; break;
    case OperandKind::RCR: base = 0x3000; reads.presentValue = true; break;
    case OperandKind::BR: base = 0x0000; reads.presentValue = true; break;
    case OperandKind::None: return std::nullopt;
  }
  // For example, T number 5 gives 0x1600 + 5 = 0x1605 with both reads set, and RCR number 52 gives
  // 0x3034 with the present value alone.
  reads.address = static_cast<std::uint16_t>(base + entry.number);
  return reads;
}

}  // namespace kq10
