// The window side of a page's timer: a wxTimer that calls tick on each
// expiry. One per page; a page with its own id keeps using that id.
#pragma once

#include <wx/timer.h>

#include <functional>

#include "modules/framework/core/pages/page_timer.h"

namespace fw::ui {

class WindowTimer : public fw::PageTimer {
 public:
  WindowTimer();
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;

  std::function<void()> tick;

 private:
  wxTimer m_timer;
};

}  // namespace fw::ui
