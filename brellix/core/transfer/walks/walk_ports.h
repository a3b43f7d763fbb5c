// What the download and upload walks read of a module: its type words
// (comm/slots/slot_words.h) and the protocols of its two ports.
#pragma once

#include <cstdint>

namespace blx::walk {

// What the controller route's firmware read answers when the module did not.
constexpr std::uint16_t kFirmwareReadFailed = 0xFFFF;
// What the manager route's firmware reads answer then: no version.
constexpr std::uint32_t kManagerFirmwareReadFailed = 0;
// The catalogue's message for a module that did not answer a read; the
// link is closed.
constexpr int kFailedReadMessage = 32;

inline bool AnyPort(std::uint16_t p1, std::uint16_t p2, std::uint16_t protocol) {
  return p1 == protocol || p2 == protocol;
}

inline const char* PortName(int port) { return port == 1 ? "COM1" : "COM2"; }

}  // namespace blx::walk
