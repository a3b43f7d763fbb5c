#pragma once
// KQ-10 as the Modbus master of its RS-485 port (COM2): it polls the points
// of block 0x08's bit and word tables from their stations and keeps them in
// its monitor registers with a validity bit each; a station that does not
// answer leaves its points invalid. The simulated stations answer a bit with
// the low bit of its address and a word with its address. Its own Modbus
// unit is the station of block 0x22.
#include "sim/kqsim/common_names.h"

#include <cstdint>
#include <optional>
#include <set>

namespace kqsim {

class ModbusSlave;

namespace kq10 {
constexpr std::uint16_t TypeCode = 0x0600;
constexpr std::uint16_t BitValues = 0x20C9, BitValid = 0x20D6, WordValues = 0x22C9, WordValid = 0x232D;
constexpr std::size_t BitPoints = 112, WordPoints = 100;
}

// The monitor registers from block 0x08 (168 bytes) as the port would have polled them.
void refreshKq10Points(ModbusSlave& slave, const Bytes& mapping, const std::set<std::uint8_t>& silentStations);
// Block 0x22's station (offset 4) when it is one (1-247).
std::optional<std::uint8_t> kq10Station(const Bytes* com);

} // namespace kqsim
