// The window side of a page's timer: a wxTimer whose expiry queues tick on
// the event queue. One per page; a page with its own id keeps using that id.
//
// The tick runs from the queue, not in the timer's own handler: a tick that
// takes longer than its period (a monitor's poll of a slow link, any tick
// under the memory checker) would otherwise find the timer due again as it
// returns, and the toolkit serves a due timer before the queue, which then
// waited for ever. A tick is not taken while the last one is still queued
// or running; a tick queued when the timer is stopped, or served while a
// transaction waits on the device, is dropped.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>

#include "modules/framework/core/pages/page_timer.h"

namespace fw::ui {

class WindowTimer : public fw::PageTimer {
 public:
  WindowTimer();
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;

  std::function<void()> tick;

 private:
  // The queued call belongs to the timer: it goes with it, never running
  // on a page that is gone.
  wxTimer m_timer;
  // A tick queued or running; shared with the queued call, which a tick
  // that closed the page outlives.
  std::shared_ptr<bool> m_tickWaiting = std::make_shared<bool>(false);
};

}  // namespace fw::ui
