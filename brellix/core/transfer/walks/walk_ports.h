// What the download and upload walks read of a module: its type words
// (comm/slots/slot_words.h) and the protocols of its two ports.
#pragma once

#include <cstdint>

namespace blx::walk {

// What the controller route's firmware read answers when the module did not.
constexpr std::uint16_t kFirmwareReadFailed = 0xFFFF;

inline bool AnyPort(std::uint16_t p1, std::uint16_t p2, std::uint16_t protocol) {
  return p1 == protocol || p2 == protocol;
}

inline const char* PortName(int port) { return port == 1 ? "COM1" : "COM2"; }

}  // namespace blx::walk
