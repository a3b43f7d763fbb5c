/*
 * Turns a controller's type into the four data bytes of the slot read, and picks the big-endian
 * slot words out of the reply's data.
 */
#include "comm/slots/slot_words.h"

namespace comm::slots {

std::uint16_t SlotWordRegister(std::uint16_t controllerType) {
  return controllerType == 0x0022 || controllerType == 0x0023 ? 0xC608 : 0x156A;
}

std::uint16_t SlotWordRegister(std::uint16_t marker, std::uint16_t controllerType) {
  // Type 0 matches neither special type, so an unknown controller gets 0x156A.
  return marker == 1 ? SlotWordRegister(controllerType) : SlotWordRegister(0);
}

std::array<std::uint8_t, 4> SlotReadData(std::uint16_t firstRegister) {
  // High byte first: 0xC608 gives C6 08 00 08.
  return {static_cast<std::uint8_t>(firstRegister >> 8), static_cast<std::uint8_t>(firstRegister), 0x00,
          static_cast<std::uint8_t>(kSlotWordCount)};
}

std::vector<std::uint16_t> SlotWordsUpToEmpty(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint16_t> words;
  // Testing i + 1 leaves an odd last byte unread: 5 bytes give at most two words.
  for (std::size_t i = 0; i + 1 < size && words.size() < kSlotWordCount; i += 2) {
    const auto word = static_cast<std::uint16_t>(data[i] << 8 | data[i + 1]);
    if (word == 0) break;
    words.push_back(word);
  }
  return words;
}

bool SlotWordsHold(const std::uint8_t* data, std::size_t size, std::uint16_t word) {
  for (std::size_t i = 0; i + 1 < size && i < 2 * kSlotWordCount; i += 2) {
    if (static_cast<std::uint16_t>(data[i] << 8 | data[i + 1]) == word) return true;
  }
  return false;
}

}  // namespace comm::slots
