#include "comm/io/receive_burst.h"

#include "comm/io/knobs.h"

namespace comm::io {

int SerialFirstWaitMs() { return KnobValue(kSerialWaitMs); }

int ReplyReadWaitMs(const Deadline& deadline, bool replyBegun) {
  if (!deadline.Passed()) return deadline.LeftMs();
  return replyBegun ? kInterFrameGapMs : 0;
}

int ReceiveBurst(ByteLink& link, std::uint8_t* buffer, std::size_t capacity, int firstWaitMs,
                 int gapMs) {
  if (!buffer || capacity == 0) return 0;
  int n = link.Receive(buffer, capacity, firstWaitMs);
  if (n <= 0 || !link.IsStream()) return n;
  std::size_t total = static_cast<std::size_t>(n);
  while (total < capacity) {
    int more = link.Receive(buffer + total, capacity - total, gapMs);
    if (more <= 0) break;  // silence ends the frame; a failure after data still returns the data
    total += static_cast<std::size_t>(more);
  }
  return static_cast<int>(total);
}

}  // namespace comm::io
