#include "modules/framework/ui/window_timer.h"

#include "modules/framework/core/protocol/deadline_wait.h"

namespace fw::ui {

WindowTimer::WindowTimer() {
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (*m_tickWaiting) return;
    *m_tickWaiting = true;
    m_timer.CallAfter([this, waiting = m_tickWaiting] {
      // Served while a transaction waits on the device: the tick is late,
      // as behind a blocked window, and the next one comes in its time.
      if (m_timer.IsRunning() && tick && !fw::WaitingOnDevice()) tick();
      *waiting = false;
    });
  });
}

void WindowTimer::SetTimer(int, int milliseconds) { m_timer.Start(milliseconds); }

void WindowTimer::KillTimer(int) { m_timer.Stop(); }

}  // namespace fw::ui
