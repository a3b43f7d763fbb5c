// Actions that wait until a top-level window is up: mapped, so the window
// manager has taken it and a box opened now is stacked as its own. A window
// lost first (destroyed by another client, see lost_window_guard.h) drops
// them.
#pragma once

#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

namespace qrv {

class WhenMapped {
 public:
  // window: shown already, or about to be; it outlives this object.
  explicit WhenMapped(wxTopLevelWindow& window);
  ~WhenMapped();
  WhenMapped(const WhenMapped&) = delete;
  WhenMapped& operator=(const WhenMapped&) = delete;

  // Runs action once the window is mapped: from the event loop, never
  // inside the call.
  void Run(std::function<void()> action);

 private:
  static int OnMapped(void* widget, void* event, void* self);
  void Schedule();
  void OnTimer(wxTimerEvent& event);

  wxTopLevelWindow& m_window;
  std::vector<std::function<void()>> m_actions;
  wxTimer m_timer;
  unsigned long m_mapHandler = 0;
  bool m_mapped = false;
};

}  // namespace qrv
