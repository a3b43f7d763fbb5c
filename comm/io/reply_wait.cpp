/*
 * Runs a reply's wait as a state machine that only moves forward. Callers loop on NextReadMs,
 * passing the bytes still due before each read, until it returns -1. At the deadline, due bytes
 * lead through Finish to one new end time; with none due, a single zero-length look comes before
 * the wait is over.
 */
#include "comm/io/reply_wait.h"

namespace comm::io {

int WireTimeMs(std::size_t characters, int characterMicros) {
  if (characterMicros <= 0) return 0;
  const long long micros = static_cast<long long>(characters) * characterMicros;
  return static_cast<int>((micros + 999) / 1000);
}

ReplyWait::ReplyWait(int timeoutMs, int characterMicros, Now now)
    : m_lengthMs(ReplyWaitMsOf(timeoutMs, 0)), m_now(now), m_characterMicros(characterMicros),
      m_end(now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0)) {}

int ReplyWait::LeftMs(Clock::time_point now, Clock::time_point end) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

int ReplyWait::Finish(Clock::time_point now, std::size_t bytesDue) {
  // Counted from now, and kFinishing ignores bytesDue, so later bytes cannot move this end again:
  // 10 bytes at 1042 microseconds give 11 + 50 = 61 ms.
  m_end = now + std::chrono::milliseconds(WireTimeMs(bytesDue, m_characterMicros) + kCharacterGapMs);
  m_phase = Phase::kFinishing;
  return LeftMs(now, m_end);
}

int ReplyWait::NextReadMs(std::size_t bytesDue) {
  const Clock::time_point now = m_now();
  switch (m_phase) {
    case Phase::kWaiting:
      if (now < m_end) return LeftMs(now, m_end);
      if (bytesDue > 0) return Finish(now, bytesDue);
      m_phase = Phase::kLastLook;  // what arrived by the deadline is still read
      return 0;
    case Phase::kLastLook:
      if (bytesDue > 0) return Finish(now, bytesDue);
      m_phase = Phase::kOver;
      return -1;
    case Phase::kFinishing:
      if (now < m_end) return LeftMs(now, m_end);
      m_phase = Phase::kOver;
      return -1;
    case Phase::kOver:
      return -1;
  }
  return -1;
}

}  // namespace comm::io
