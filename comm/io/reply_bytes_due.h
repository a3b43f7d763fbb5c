// How many more bytes a reply that has begun still needs at most, read from
// its head where the head is in, else the longest reply of its framing. A
// reply wait grants a begun reply the wire time of these bytes once its
// deadline has passed (comm/io/reply_wait.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "comm/io/modbus_frame.h"

namespace comm::io {

// 0 when no reply has begun: nothing received, or in ASCII no ':' yet.
std::size_t ModbusReplyBytesDue(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length);
// A manager-route frame on a serial line (comm/io/manager_serial_frame.h).
std::size_t ManagerSerialBytesDue(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length);

}  // namespace comm::io
