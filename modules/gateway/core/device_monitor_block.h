// Block 44 of the gateway: the bit and word lists its serial master watches
// for the PC, and what differs between the bit monitor and the word monitor
// (offsets, masks, registers, ranges, timers).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gw {

inline constexpr std::uint16_t kMonitorBlock = 44;
inline constexpr std::size_t kMonitorBlockSize = 1008;
inline constexpr std::uint16_t kMonitorListTag = 0x8064;
inline constexpr int kMonitorEntries = 100;
inline constexpr int kMonitorPoints = 100;  // value rows; also the most the amounts may add up to

struct MonitorEntry {
  int amount = 0;   // consecutive points, 1-100
  int station = 0;  // 0: empty entry
  std::uint16_t address = 0;  // first Modbus address, 0-based
  int kindDigit = 0;          // leading digit of the six-digit decimal address
  bool Empty() const { return station == 0; }
  bool operator==(const MonitorEntry&) const = default;
};

struct MonitorKind {
  std::uint32_t mask;          // change mask of this list in block 44
  std::size_t tagOffset;       // the list's tag; the entries follow it
  std::size_t kindOffset;      // one kind digit per entry
  int hexKindDigit;            // leading decimal digit given to a typed hex address
  int lowDigit, highDigit;     // the two leading digits a six-digit address may have
  int decimalRangeMessage;     // refused decimal address
  std::uint16_t valueRegister, valueCount;
  std::uint16_t validRegister, validCount;
  int timerId, intervalMs;
  int startBoxId;              // the "Start Monitor" push-like check box
  int addressGridId, valueGridId;
  int addressMessage, entryMessage;  // address grid -> page
  int hostMessage;                   // page -> Monitor page
  const char* clipboardFormat;
  bool words;
};

extern const MonitorKind kBitMonitor;
extern const MonitorKind kWordMonitor;

// The list of a block 44 as held (big-endian). A block of another size reads
// as an empty list.
std::array<MonitorEntry, kMonitorEntries> ReadMonitorList(std::span<const std::uint8_t> block,
                                                          const MonitorKind& kind);
// Tags at both lists, the entries packed from the front, kind digits beside.
// The caller has zeroed the block; entries past 100 are dropped.
void WriteMonitorList(std::span<std::uint8_t> block, const MonitorKind& kind,
                      const std::vector<MonitorEntry>& entries);

// Point n's bit in registers held high byte first: bit n mod 16 of register
// n div 16. False past the end.
bool PointBit(std::span<const std::uint8_t> registers, int point);

}  // namespace gw
