// The main window as the display sees it: when it is up (mapped, so the
// window manager has taken it and a box opened now is stacked as its own),
// and when another X client has destroyed it (XDestroyWindow, as
// `xdotool windowclose` does). GTK then destroys the window's widgets under
// the toolkit's objects, which the program would go on using. The watch
// keeps the widgets, takes them off the display and reports the loss, so
// that the program ends as after a close that cannot be refused.
#pragma once

#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

namespace qrv {

class MainWindowWatch {
 public:
  // window: shown already, or about to be; it outlives the watch.
  MainWindowWatch(wxTopLevelWindow& window, std::function<void()> onLost);
  ~MainWindowWatch();
  MainWindowWatch(const MainWindowWatch&) = delete;
  MainWindowWatch& operator=(const MainWindowWatch&) = delete;

  // Runs action once the window is up: from the event loop, never inside
  // the call. Dropped when the window is lost first.
  void WhenUp(std::function<void()> action);
  bool Up() const { return m_up; }
  // The window's X window is gone: none of its widgets is on the display.
  bool Lost() const { return m_lost; }

 private:
  static int OnMapped(void* widget, void* event, void* self);
  static int OnDestroyed(void* widget, void* event, void* self);
  void RunWhenUp();
  void OnUpTimer(wxTimerEvent& event);

  wxTopLevelWindow& m_window;
  std::function<void()> m_onLost;
  std::vector<std::function<void()>> m_whenUp;
  wxTimer m_upTimer;
  unsigned long m_mapHandler = 0;
  unsigned long m_destroyHandler = 0;
  bool m_up = false;
  bool m_lost = false;
};

}  // namespace qrv
