// Block 0x27, the I/O monitor's list of up to 32 watched devices, and where
// each device is read over Modbus: its bit by function 2 and its present
// value by function 3, at the kind's base plus the device number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "modules/kq10/core/operand_kind.h"

namespace kq10 {

inline constexpr std::uint16_t kMonitorListBlock = 0x27;
inline constexpr std::size_t kMonitorListBytes = 144;
inline constexpr int kMonitorRows = 32;
inline constexpr std::uint32_t kMonitorListChanged = 0x80000000;

struct MonitorEntry {
  std::uint8_t kind = 0;    // an OperandKind code; 0 no device
  std::uint8_t format = 0;  // 0 decimal, 1 hexadecimal
  std::uint16_t number = 0;
  // The entry's first word is 0: no device.
  bool Empty() const { return kind == 0 && format == 0; }
  bool operator==(const MonitorEntry&) const = default;
};

using MonitorList = std::array<MonitorEntry, kMonitorRows>;

// Entries past the end of a short block read as empty.
MonitorList DecodeMonitorList(std::span<const std::uint8_t> block);
// The entry bytes zeroed, then the entries that name a device packed from
// entry 0 in their order (at most 32). Bytes 0-3 and 132-143 stay.
void EncodeMonitorList(std::span<std::uint8_t> block, std::span<const MonitorEntry> entries);

struct MonitorReads {
  bool bitStatus = false;     // function 2
  bool presentValue = false;  // function 3
  std::uint16_t address = 0;
};

// Nullopt for no device and for a kind outside the table, which is not polled.
std::optional<MonitorReads> MonitorReadsFor(const MonitorEntry& entry);

}  // namespace kq10
