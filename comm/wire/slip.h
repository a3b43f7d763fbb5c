// Serial framing of the module configuration protocol: a checksum byte
// behind the request, then SLIP (RFC 1055) framing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace comm::wire {

inline constexpr std::uint8_t kSlipEnd = 0xC0;
inline constexpr std::uint8_t kSlipEsc = 0xDB;
inline constexpr std::uint8_t kSlipEscEnd = 0xDC;
inline constexpr std::uint8_t kSlipEscEsc = 0xDD;

// Largest frame that n data bytes can become: every byte escaped plus two ENDs.
constexpr std::size_t SlipWorstCase(std::size_t n) { return 2 * n + 2; }

// The byte that makes the 8-bit sum of data plus itself zero.
std::uint8_t ChecksumByte(const std::uint8_t* data, std::size_t length);
// True when the 8-bit sum of all bytes (checksum included) is zero.
bool ChecksumOk(const std::uint8_t* data, std::size_t length);

// Frames buffer[0, length) in place. capacity must be at least
// SlipWorstCase(length); returns the frame length, or 0 when it does not fit.
std::size_t SlipEncode(std::uint8_t* buffer, std::size_t length, std::size_t capacity);

// Unframes the first frame in buffer[0, length) in place and clears the rest
// of those bytes. Noise before the first END is skipped, an END with nothing
// collected (re)starts the frame, the END after data ends it; ESC followed by
// anything but 0xDC/0xDD keeps both bytes. Returns the data length (0 when no
// data was collected).
std::size_t SlipDecode(std::uint8_t* buffer, std::size_t length);

// The first frame's data, by the same rules, when its closing END has come;
// nullopt while the frame is still incomplete.
std::optional<std::vector<std::uint8_t>> SlipUnframe(const std::uint8_t* data, std::size_t length);

// A request as a serial line sends it: its checksum byte appended, framed.
std::vector<std::uint8_t> SlipFrameWithChecksum(const std::vector<std::uint8_t>& request);

}  // namespace comm::wire
