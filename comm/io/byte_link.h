// One open transport (serial port, UDP or TCP socket, manager connection)
// seen as bytes in and out. Modbus framing and the C entry points sit on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace comm::io {

class ByteLink {
 public:
  virtual ~ByteLink() = default;
  // Bytes sent, or -1.
  virtual int Send(const std::uint8_t* data, std::size_t length) = 0;
  // Bytes read into buffer (> 0), 0 when nothing arrived within timeoutMs,
  // -1 when the link failed or was closed by the peer. A datagram link
  // returns one datagram per call.
  virtual int Receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) = 0;
  // 1 when data waits within timeoutMs, 0 on time-out, -1 on failure.
  virtual int WaitReadable(int timeoutMs) = 0;
  // Drops whatever arrived before a new request (stale replies).
  virtual void DiscardInput() = 0;
  // A stream keeps frame boundaries only by content (serial, TCP).
  virtual bool IsStream() const = 0;
  virtual int Descriptor() const = 0;
  // Microseconds one character takes on the wire at the line's speed (start,
  // data, parity and stop bits); 0 for a link without a line speed.
  virtual int CharacterMicros() const { return 0; }
};

// poll() on one descriptor: 1 readable, 0 time-out, -1 failure.
int PollReadable(int fd, int timeoutMs);

// What ReadWithin gives when the time ran out with nothing read.
inline constexpr long kReadTimedOut = -2;
// Waits up to timeoutMs for the descriptor to be readable, then calls read
// (a non-blocking read that sets errno). A read that finds nothing after
// all (EAGAIN, EINTR) waits on for the rest of the time. The read's result
// (>= 0), -1 when it failed, or kReadTimedOut.
long ReadWithin(int fd, int timeoutMs, const std::function<long()>& read);

}  // namespace comm::io
