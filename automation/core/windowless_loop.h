// The oracle for a modal loop that runs on with no window shown, without a
// window: a dialog's loop on the stack while the program shows nothing at
// all (its dialog ended or lost, and every other window gone too) leaves
// the user nothing to answer, and the program can no longer end. Judged at
// once, after a short grace: a dialog that ends its loop a moment after it
// went from the screen, or one that comes up a moment after the last went,
// is no finding.
#pragma once

#include <chrono>
#include <string>

namespace qrv::explore {

class WindowlessLoopWatch {
 public:
  using Clock = std::chrono::steady_clock;

  explicit WindowlessLoopWatch(Clock::duration grace = kGrace) : m_grace(grace) {}

  // What the program is doing now, after the walk's step lastStep: loops
  // names the dialogs whose modal loops are on the stack ("" for none),
  // shown whether any window of the program is on the screen. The finding
  // once the program has shown no window with a loop on the stack for
  // longer than the grace (told once; it names the step after which it
  // began), else "".
  std::string Seen(const std::string& loops, bool shown, Clock::time_point now, int lastStep);

  static constexpr Clock::duration kGrace = std::chrono::seconds(3);

 private:
  const Clock::duration m_grace;
  bool m_since = false;  // a loop on the stack and nothing shown, since m_start
  Clock::time_point m_start{};
  int m_startStep = 0;
  bool m_told = false;
};

}  // namespace qrv::explore
