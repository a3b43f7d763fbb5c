#include "comm/io/receive_burst.h"

#include <algorithm>

#include "comm/io/knobs.h"
#include "comm/io/reply_wait.h"

namespace comm::io {

int SerialFirstWaitMs() { return KnobValue(kSerialWaitMs); }

int ReceiveBurst(ByteLink& link, std::uint8_t* buffer, std::size_t capacity, int firstWaitMs,
                 int gapMs) {
  if (!buffer || capacity == 0) return 0;
  int n = link.Receive(buffer, capacity, firstWaitMs);
  if (n <= 0 || !link.IsStream()) return n;
  std::size_t total = static_cast<std::size_t>(n);
  // The burst has begun: its wait is over, what is on its way may finish.
  ReplyWait rest(0, link.CharacterMicros());
  while (total < capacity) {
    const int left = rest.NextReadMs(capacity - total);
    if (left < 0) break;
    int more = link.Receive(buffer + total, capacity - total, std::min(left, gapMs));
    if (more <= 0) break;  // silence ends the frame; a failure after data still returns the data
    total += static_cast<std::size_t>(more);
  }
  return static_cast<int>(total);
}

}  // namespace comm::io
