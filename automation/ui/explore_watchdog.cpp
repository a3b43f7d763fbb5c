/*
 * Measures from a second thread how long ago the event queue last came round. Beat stores the time
 * in an atomic, and Watch compares it with the clock about four times a second. A short freeze is
 * written and watching goes on; a hang ends the process.
 */
#include "automation/ui/explore_watchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "automation/core/findings.h"
#include "automation/core/hang_limit.h"
#include "automation/core/short_freeze.h"

namespace qrv::explore {
namespace {

// The call the main thread (the process's first) is in now, as /proc tells.
std::string MainThreadCall() {
  // On Linux the main thread's task id equals the process id. If the file cannot be read, the line
  // stays empty.
  std::ifstream in("/proc/self/task/" + std::to_string(getpid()) + "/syscall");
  std::string line;
  std::getline(in, line);
  return line;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Watchdog::Watchdog(const StepLog& steps, int hangSeconds) : m_steps(steps), m_hangSeconds(hangSeconds) {
  // Beats before the thread starts: with m_beat still 0 the first look could take the clock's
  // whole reading for a hang.
  Beat();
  std::thread([this] { Watch(); }).detach();
}

void Watchdog::Beat() { m_beat = NowMs(); }

void Watchdog::Watch() {
  // Under the memory checker every wait is many times longer: only hangs.
  const bool freezes = m_hangSeconds <= kHangSeconds;
  int frozenAt = -1;  // the step after which a freeze was told last
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const long long unserved = NowMs() - m_beat.load();
    const int step = m_steps.Next() - 1;
    // frozenAt is set only when a freeze is written, so another kind of wait is looked at again on
    // the next round, while a step already told is not told twice in a row.
    if (freezes && !m_stopped && unserved > kFreezeSeconds * 1000LL && frozenAt != step) {
      if (const auto wait = PeerOrFileWait(MainThreadCall())) {
        frozenAt = step;
        std::fprintf(stderr, "%sshort freeze: the event queue not served for %d s after step %d while the program "
                     "waited in %s (on a peer or a file)\n", kFindingMark, kFreezeSeconds, step, wait->c_str());
      }
    }
    if (!m_stopped && unserved > m_hangSeconds * 1000LL) {
      std::fprintf(stderr, "%shang: the event queue not served for %d s after step %d\n", kFindingMark, m_hangSeconds,
                   m_steps.Next() - 1);
      // Runs no destructors or exit handlers, which could wait on the blocked main thread.
      std::_Exit(98);
    }
  }
}

int HangSecondsFromEnvironment() {
  const char* hang = std::getenv("QRV_EXPLORE_HANG_SECONDS");
  // atoi gives 0 for text that is no number, so "abc", "0" and "-5" all fall back to kHangSeconds.
  return hang && std::atoi(hang) > 0 ? std::atoi(hang) : kHangSeconds;
}

}  // namespace qrv::explore
