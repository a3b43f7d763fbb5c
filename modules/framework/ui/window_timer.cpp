#include "modules/framework/ui/window_timer.h"

namespace fw::ui {

WindowTimer::WindowTimer() {
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (*m_tickWaiting) return;
    *m_tickWaiting = true;
    m_timer.CallAfter([this, waiting = m_tickWaiting] {
      if (m_timer.IsRunning() && tick) tick();
      *waiting = false;
    });
  });
}

void WindowTimer::SetTimer(int, int milliseconds) { m_timer.Start(milliseconds); }

void WindowTimer::KillTimer(int) { m_timer.Stop(); }

}  // namespace fw::ui
