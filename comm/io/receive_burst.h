// Reading "what the device sent" when the caller gives no frame length:
// wait up to firstWaitMs for the first bytes, then keep reading while more
// follow within gapMs. A datagram link returns exactly one datagram.
#pragma once

#include <cstddef>
#include <cstdint>

#include "comm/io/byte_link.h"
#include "comm/io/deadline.h"

namespace comm::io {

// Serial: the first byte within the serial wait (comm/io/knobs.h), the
// frame ends after 50 ms of silence.
int SerialFirstWaitMs();
inline constexpr int kInterFrameGapMs = 50;

// How long the next read of a reply waits: the time left, and once that is
// up, one inter-frame gap while a reply that has begun still arrives (a
// reply on its way at the deadline may finish; 0 ends the wait).
int ReplyReadWaitMs(const Deadline& deadline, bool replyBegun);

// Bytes read (> 0), 0 when nothing came, -1 when the link failed.
int ReceiveBurst(ByteLink& link, std::uint8_t* buffer, std::size_t capacity, int firstWaitMs,
                 int gapMs);

}  // namespace comm::io
