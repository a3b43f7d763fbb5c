// The extension slots of a controller: eight holding registers, one word
// per slot, naming the module that sits in it (0 for an empty slot). Where
// the registers lie depends on the controller's type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace comm::slots {

inline constexpr int kSlotWordCount = 8;
inline constexpr int kReadHoldingRegisters = 3;
// The two serial communication modules a slot may hold.
inline constexpr std::uint16_t kSlotWordBlx91 = 0x4041;
inline constexpr std::uint16_t kSlotWordBlx90 = 0x4042;

// The identity query a controller answers on a serial line: function 0x67
// with these data bytes; the reply's first two words are a marker (1) and
// the controller's type.
inline constexpr int kIdentityFunction = 0x67;
inline constexpr std::array<std::uint8_t, 4> kIdentityQuery = {0x00, 0x12, 0x00, 0x02};

// The first slot register: 0xC608 in the controllers of type 0x0022 and
// 0x0023, 0x156A in every other.
std::uint16_t SlotWordRegister(std::uint16_t controllerType);
// The same from an identity reply's two words: a reply without the marker
// (or none, 0 and 0) names no type.
std::uint16_t SlotWordRegister(std::uint16_t marker, std::uint16_t controllerType);
// The data of the slot read (function 3): start register, then 8 registers.
std::array<std::uint8_t, 4> SlotReadData(std::uint16_t firstRegister);

// The big-endian words of a reply's data, at most eight, ending before the
// first empty slot.
std::vector<std::uint16_t> SlotWordsUpToEmpty(const std::uint8_t* data, std::size_t size);
// Whether any of a reply's first eight big-endian words is this module's
// word; an empty slot does not end the look.
bool SlotWordsHold(const std::uint8_t* data, std::size_t size, std::uint16_t word);

}  // namespace comm::slots
