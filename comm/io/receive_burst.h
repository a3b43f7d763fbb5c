// Reading "what the device sent" when the caller gives no frame length:
// wait up to firstWaitMs for the first bytes, then keep reading while more
// follow within gapMs. A datagram link returns exactly one datagram.
#pragma once

#include <cstddef>
#include <cstdint>

#include "comm/io/byte_link.h"
#include "comm/io/reply_wait.h"

namespace comm::io {

// Serial: the first byte within the serial wait (comm/io/knobs.h), the
// frame ends after one character gap of silence.
int SerialFirstWaitMs();
inline constexpr int kInterFrameGapMs = kCharacterGapMs;

// Bytes read (> 0), 0 when nothing came, -1 when the link failed. Once the
// first bytes are in, the rest of the burst gets what the buffer's free
// bytes take on the wire plus one gap, however slowly they trickle.
int ReceiveBurst(ByteLink& link, std::uint8_t* buffer, std::size_t capacity, int firstWaitMs,
                 int gapMs);

}  // namespace comm::io
