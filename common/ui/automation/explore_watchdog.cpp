/*
 * Compares the time of the last beat with the hang limit twice a second, on a detached thread, and
 * ends the process once the limit is passed.
 */
#include "common/ui/automation/explore_watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "common/core/explore/findings.h"
#include "common/core/explore/hang_limit.h"

namespace qrv::explore {
namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Watchdog::Watchdog(const StepLog& steps, int hangSeconds) : m_steps(steps), m_hangSeconds(hangSeconds) {
  // Must come before the thread starts: m_beat is 0 until then, which could read as a hang
  // already.
  Beat();
  std::thread([this] { Watch(); }).detach();
}

void Watchdog::Beat() { m_beat = NowMs(); }

void Watchdog::Watch() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (!m_stopped && NowMs() - m_beat.load() > m_hangSeconds * 1000LL) {
      std::fprintf(stderr, "%shang: the event queue not served for %d s after step %d\n", kFindingMark, m_hangSeconds,
                   m_steps.Next() - 1);
      // Exits without running destructors or exit handlers, which could wait on the blocked main
      // thread.
      std::_Exit(98);
    }
  }
}

int HangSecondsFromEnvironment() {
  const char* hang = std::getenv("QRV_EXPLORE_HANG_SECONDS");
  // Text without a leading number reads as 0, so "abc", "0" and "-5" all give the default.
  return hang && std::atoi(hang) > 0 ? std::atoi(hang) : kHangSeconds;
}

}  // namespace qrv::explore
