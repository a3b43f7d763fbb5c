#pragma once
// What a simulated device's serial line carries, cut from the bytes that
// arrived so far: configuration frames in SLIP with their checksum, and
// (when the device speaks Modbus there) Modbus requests in RTU or ASCII
// form. Apart from the pseudo-terminal, so that it can be fuzzed.
#include "sim/common/modbus_framing.h"
#include "sim/kqsim/device_profile.h"

#include <optional>
#include <vector>

namespace kqsim {

struct SerialPiece {
    enum class Kind { ModbusAscii, ModbusRtu, Noise, BadChecksum, Config };
    Kind kind = Kind::Noise;
    // ASCII: the line with its CR LF; RTU: the request; noise: the bytes
    // skipped; bad checksum: the frame's payload; configuration: the frame's
    // payload without its checksum.
    Bytes bytes;
    std::optional<ModbusAdu> adu;  // a Modbus request that decodes
};

// Takes whole requests, frames and noise off the front of in; the rest
// waits for more bytes.
std::vector<SerialPiece> takeSerialRequests(Bytes& in, ModbusSerialMode mode);

} // namespace kqsim
