#pragma once
// What a simulated controller's serial line carries, cut from the bytes that
// arrived so far: Modbus requests in RTU (or ASCII) form and manager-route
// frames in their serial form. Apart from the pseudo-terminal, so that it
// can be fuzzed.
#include "sim/common/be_bytes.h"

#include <optional>
#include <string>
#include <vector>

namespace blxsim {

using simcommon::Bytes;

// A manager-route frame's second byte; a Modbus request has its function there.
constexpr std::uint8_t kManagerTagHigh = 0x42;

struct SerialPiece {
    Bytes wire;               // the bytes as they came
    std::optional<Bytes> adu;  // unit (a manager frame: its first byte) and the rest, check removed;
                               // none when the bytes were dropped
    std::string note;          // why they were dropped
};

// Takes whole requests, and bytes that can never make one, off the front of
// in; the rest waits for more bytes.
std::vector<SerialPiece> takeSerialRequests(Bytes& in, bool ascii);

} // namespace blxsim
