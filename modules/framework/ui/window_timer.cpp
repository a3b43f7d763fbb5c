#include "modules/framework/ui/window_timer.h"

namespace fw::ui {

WindowTimer::WindowTimer() {
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (tick) tick();
  });
}

void WindowTimer::SetTimer(int, int milliseconds) { m_timer.Start(milliseconds); }

void WindowTimer::KillTimer(int) { m_timer.Stop(); }

}  // namespace fw::ui
