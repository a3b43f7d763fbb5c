// The wait for one reply on a link, the one kind of wait of the library. It
// ends at its deadline or with what it waited for, never at the first read
// that found nothing: a poll may wake for nothing, a read may find the data
// taken. A reply that has begun by the deadline may finish: it gets the time
// its remaining bytes take on the wire at the line's speed plus one
// character gap, fixed once when the deadline passes, so a device that
// trickles bytes or keeps sending replies to other requests cannot hold the
// wait open. A caller passes each receive a wait of the length it wants
// (ReplyWait::Ms, or ReplyWait::Own for the receive's own); the receive
// begins the wait from it on its own line, so no wait outlasts its receive.
#pragma once

#include <chrono>
#include <cstddef>

namespace comm::io {

// The longest silence between two characters of one reply: a pseudo-terminal
// or a USB adapter hands bytes on in bursts.
inline constexpr int kCharacterGapMs = 50;

// Milliseconds that many characters take on the wire, rounded up.
int WireTimeMs(std::size_t characters, int characterMicros);

// The longest wait a caller may ask of a receive.
inline constexpr int kLongestReplyWaitMs = 600000;

// The length of a receive's wait from what its caller passed: 0 or below
// leaves the receive's own wait (ownMs), more than the longest is cut.
inline int ReplyWaitMsOf(int passedMs, int ownMs) {
  if (passedMs <= 0) return ownMs;
  return passedMs > kLongestReplyWaitMs ? kLongestReplyWaitMs : passedMs;
}

class ReplyWait {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();

  // The wait a caller passes a receive: length for its reply, counted from
  // the receive's start (0 or below: the receive's own wait; more than the
  // longest is cut). Not begun: the receive begins it on its line.
  static constexpr ReplyWait Ms(long long length) { return ReplyWait(length); }
  // The receive's own wait: the library's time-out for its kind of link.
  static constexpr ReplyWait Own() { return ReplyWait(0); }
  // The length a receive passed this waits: ownMs when it was left to it.
  int LengthMs(int ownMs) const { return ReplyWaitMsOf(m_lengthMs, ownMs); }

  // The wait of timeoutMs begun now on a line. characterMicros: one
  // character's time on the wire (0: a link without a line speed, whose
  // reply on its way gets the one gap, or a wait for anything but a reply).
  ReplyWait(int timeoutMs, int characterMicros, Now now = &Clock::now);

  // Up to the deadline, for a wait that asks no more of it (a drain, a
  // poll): whole milliseconds left, rounded up so a wait never ends short
  // of it, and whether it has passed.
  int LeftMs() const { return LeftMs(m_now(), m_end); }
  bool Passed() const { return m_now() >= m_end; }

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

  constexpr explicit ReplyWait(long long lengthMs)
      : m_lengthMs(lengthMs <= 0 ? 0 : lengthMs > kLongestReplyWaitMs ? kLongestReplyWaitMs : static_cast<int>(lengthMs)),
        m_now(&Clock::now), m_characterMicros(0), m_end() {}

  int m_lengthMs = 0;
  Now m_now;
  int m_characterMicros;
  Clock::time_point m_end;
  Phase m_phase = Phase::kWaiting;
};

}  // namespace comm::io
