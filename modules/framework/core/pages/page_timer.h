// A page's window timer, as the page's behaviour sees it: it starts and stops
// the timer and is called back on each tick (OnTimer). The window side is
// fw::ui::WindowTimer; tests record the calls and tick by hand.
#pragma once

namespace fw {

class PageTimer {
 public:
  virtual ~PageTimer() = default;
  virtual void SetTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
};

}  // namespace fw
