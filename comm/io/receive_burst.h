// Reading "what the device sent" when the caller gives no frame length:
// wait up to firstWaitMs for the first bytes, then keep reading while more
// follow within gapMs. A datagram link returns exactly one datagram.
#pragma once

#include <cstddef>
#include <cstdint>

#include "comm/io/byte_link.h"

namespace comm::io {

// Serial: the first byte within the serial wait (comm/io/knobs.h), the
// frame ends after 50 ms of silence.
int SerialFirstWaitMs();
inline constexpr int kInterFrameGapMs = 50;

// Bytes read (> 0), 0 when nothing came, -1 when the link failed.
int ReceiveBurst(ByteLink& link, std::uint8_t* buffer, std::size_t capacity, int firstWaitMs,
                 int gapMs);

}  // namespace comm::io
