// The end of a wait. A wait ends at its deadline or with what it waited
// for, never at the first read that found nothing: a poll may wake for
// nothing, a read may find the data taken.
#pragma once

#include <chrono>

namespace comm::io {

class Deadline {
 public:
  using Clock = std::chrono::steady_clock;
  explicit Deadline(int milliseconds)
      : m_end(Clock::now() + std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0)) {}
  // Whole milliseconds left, rounded up so a wait never ends short of it.
  int LeftMs() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }
  bool Passed() const { return Clock::now() >= m_end; }

 private:
  Clock::time_point m_end;
};

}  // namespace comm::io
