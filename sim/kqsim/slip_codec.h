#pragma once
// SLIP framing (RFC 1055) with the trailing two's-complement checksum byte
// used on the serial line of the configuration protocol. The simulator keeps
// its own codecs on purpose: as an independent peer it catches a fault that a
// shared comm/wire codec would repeat on both sides.
#include "sim/kqsim/common_names.h"

#include <optional>

namespace kqsim {

constexpr std::uint8_t kSlipEnd = 0xC0;
constexpr std::uint8_t kSlipEsc = 0xDB;
constexpr std::uint8_t kSlipEscEnd = 0xDC;
constexpr std::uint8_t kSlipEscEsc = 0xDD;

// Byte that makes the 8-bit sum of data plus checksum zero.
std::uint8_t checksumByte(const std::uint8_t* data, std::size_t len);

// END, escaped data, END.
Bytes slipEncode(const std::uint8_t* data, std::size_t len);

// Appends the checksum and frames the result.
Bytes slipFrameWithChecksum(const std::uint8_t* data, std::size_t len);

// Looks for one complete frame in a byte stream. Bytes before the first END
// are noise; an END with nothing collected restarts the frame.
struct SlipScan {
    bool complete = false;      // a frame ended
    Bytes payload;              // unescaped bytes of that frame
    std::size_t consumed = 0;   // stream bytes used up (noise and frame)
    std::size_t noise = 0;      // bytes skipped before the frame's first END
};
SlipScan slipScan(const std::uint8_t* data, std::size_t len);

// Checks and strips the checksum of an unframed payload; nullopt when the
// payload is empty or its sum is not zero.
std::optional<Bytes> stripChecksum(const Bytes& payload);

} // namespace kqsim
