// The explorer's watchdog: a thread of its own that ends the program with a
// finding when the walk's queued step has not come round for the hang limit.
// A blocked main thread serves neither timers nor the queue; a timer whose
// handler outlasts its period is served before the queue again and again,
// and the queue then waits for ever while timers still tick. A queue not
// served for a short freeze's time while the main thread waits on a peer or
// a file (short_freeze.h) is a finding of its own, the walk going on. It
// lives, as the explorer does, as long as the process.
#pragma once

#include <atomic>

#include "automation/ui/explore_step_log.h"

namespace qrv::explore {

class Watchdog {
 public:
  Watchdog(const StepLog& steps, int hangSeconds);
  // From the event queue, as each queued step comes round.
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

// QRV_EXPLORE_HANG_SECONDS, kHangSeconds unless said.
int HangSecondsFromEnvironment();

}  // namespace qrv::explore
