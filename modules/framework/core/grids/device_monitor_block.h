// The device monitor's lists: the bit and word lists a gateway's serial
// master watches for the PC (block 44 of the gateway family; another module
// gives its own block in its kinds), and what differs between the bit
// monitor and the word monitor (offsets, masks, registers, ranges, timers).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/core/document/device_monitor_strings.h"

namespace fw {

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
  const char* clipboardFormat;  // nullptr: the lists travel by no clipboard
  bool words;
  std::size_t pairTagOffset;  // the other list's tag, written with this list

  // Where the lists live and how big they are; the gateway's block 44 unless
  // a module's kind says otherwise.
  std::uint16_t block = kMonitorBlock;
  std::size_t blockSize = kMonitorBlockSize;
  int entries = kMonitorEntries;
  std::uint16_t listTag = kMonitorListTag;
  // The station the monitor registers are read from: a u16 of a block.
  std::uint16_t stationBlock = 11;
  std::size_t stationOffset = 16;
  int stationMax = 255;
  int addressSideWidth = 25;
  // The poll timer rests while a tick works, so slow replies pile no ticks up.
  bool timerRestsDuringTick = false;
  // The module's texts: its string table and the ids of what the pages show.
  std::string (*text)(int id) = DeviceMonitorText;
  int stationRangeMessage = IDS_MON_STATION_RANGE;
  int hexRangeMessage = IDS_MON_ADDRESS_RANGE;
  int amountRangeMessage = IDS_MON_AMOUNT_RANGE;
  int stationHeading = IDS_MON_HEADING_STATION;
  int hexHeading = IDS_MON_HEADING_HEX;
  int decimalHeading = IDS_MON_HEADING_DEC;
  int amountHeading = IDS_MON_HEADING_AMOUNT;
  int bitStatusHeading = IDS_MON_HEADING_BIT_STATUS;
  int presentHeading = IDS_MON_HEADING_PRESENT;
  int formatHeading = IDS_MON_HEADING_FORMAT;
  int startCaption = IDS_MON_START;
  int stopCaption = IDS_MON_STOP;

  std::string Text(int id) const { return text ? text(id) : std::string(); }
};

extern const MonitorKind kBitMonitor;
extern const MonitorKind kWordMonitor;

// The list of the kind's block as held (big-endian). A shorter block reads
// as an empty list; entries past the kind's count are empty.
std::array<MonitorEntry, kMonitorEntries> ReadMonitorList(std::span<const std::uint8_t> block,
                                                          const MonitorKind& kind);
// Tags at both lists, the entries packed from the front, kind digits beside.
// Entries past the kind's count are dropped.
void WriteMonitorList(std::span<std::uint8_t> block, const MonitorKind& kind,
                      const std::vector<MonitorEntry>& entries);

// Point n's bit in registers held high byte first: bit n mod 16 of register
// n div 16. False past the end.
bool PointBit(std::span<const std::uint8_t> registers, int point);

}  // namespace fw
