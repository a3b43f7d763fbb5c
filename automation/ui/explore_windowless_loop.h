// The explorer's look, at each tick, for a modal loop that runs on with no
// window of the program shown (automation/core/windowless_loop.h): a
// dialog's loop that a quit meant for it missed goes on after its dialog
// left the screen, and with every other window gone the program can
// neither be used nor end. The finding is written at once and the program
// ends, as a hang does.
#pragma once

#include "automation/core/windowless_loop.h"
#include "automation/ui/explore_step_log.h"

namespace qrv::explore {

class WindowlessLoopCheck {
 public:
  explicit WindowlessLoopCheck(const StepLog& log) : m_log(log) {}
  void Check();

 private:
  const StepLog& m_log;
  WindowlessLoopWatch m_watch;
};

// Whether any window of the program is on the screen: a top-level window
// shown and not lost to another client, a toolkit box or dialog, a context menu.
bool AnyWindowShown();

}  // namespace qrv::explore
