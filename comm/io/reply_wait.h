// The wait for one reply on a link. It ends at its deadline. A reply that
// has begun by then may finish: it gets the time its remaining bytes take on
// the wire at the line's speed plus one character gap, fixed once when the
// deadline passes, so a device that trickles bytes or keeps sending replies
// to other requests cannot hold the wait open.
#pragma once

#include <chrono>
#include <cstddef>

namespace comm::io {

// The longest silence between two characters of one reply: a pseudo-terminal
// or a USB adapter hands bytes on in bursts.
inline constexpr int kCharacterGapMs = 50;

// Milliseconds that many characters take on the wire, rounded up.
int WireTimeMs(std::size_t characters, int characterMicros);

class ReplyWait {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();

  // characterMicros: one character's time on the wire (0: a link without a
  // line speed, whose reply on its way gets the one gap).
  ReplyWait(int timeoutMs, int characterMicros, Now now = &Clock::now);

  // How long the next read may wait, in milliseconds; -1 when the wait is
  // over. bytesDue: at most how many bytes the reply that has begun still
  // needs; 0 when none has begun (bytes of replies to other requests that
  // were passed over do not count). Once the deadline has passed with
  // nothing begun, one look without waiting is left.
  int NextReadMs(std::size_t bytesDue);

 private:
  enum class Phase { kWaiting, kLastLook, kFinishing, kOver };
  int Finish(Clock::time_point now, std::size_t bytesDue);
  static int LeftMs(Clock::time_point now, Clock::time_point end);

  Now m_now;
  int m_characterMicros;
  Clock::time_point m_end;
  Phase m_phase = Phase::kWaiting;
};

}  // namespace comm::io
