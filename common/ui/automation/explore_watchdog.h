// The explorer's watchdog: a thread of its own that ends the program with a
// finding when the event loop has not beaten for the hang limit (a blocked
// main thread serves no timer). It lives, as the explorer does, as long as
// the process.
#pragma once

#include <atomic>

#include "common/ui/automation/explore_step_log.h"

namespace qrv::explore {

class Watchdog {
 public:
  Watchdog(const StepLog& steps, int hangSeconds);
  // From the event loop, at each timer tick.
  void Beat();
  // The walk ended with the main window: what follows is the program's end.
  void Stop() { m_stopped = true; }

 private:
  void Watch();

  const StepLog& m_steps;
  const int m_hangSeconds;
  std::atomic<long long> m_beat{0};
  std::atomic<bool> m_stopped{false};
};

// QRV_EXPLORE_HANG_SECONDS, 10 unless said.
int HangSecondsFromEnvironment();

}  // namespace qrv::explore
