// Every top-level window of the process as the display may lose it: another
// X client can destroy its X window (XDestroyWindow, as `xdotool
// windowclose` does). GTK would then destroy the window's widgets under the
// toolkit's objects, which the program goes on using: the progress window
// under the work that pumps it, a dialog under its modal loop. The guard
// sees the destruction before GDK does, lets GTK take the window off the
// display in its own order and keeps the widgets; then, from the event
// loop, it turns the loss into the window's own way out: a modal dialog or
// box is cancelled (its close path, as the title bar's close button; its
// loop ends with wxID_CANCEL whatever the handler does), any other window
// is closed as by the window manager. A window that owns a box or dialog
// whose modal loop is up (the box of the work under a progress window, a
// dialog's sub-editor) goes once the last such loop has ended: closed
// earlier, it would take that box along under its loop. A window that must
// go otherwise (a main window, which takes the program with it) names its
// own action.
#pragma once

#include <wx/toplevel.h>

#include <functional>

namespace qrv {

// Installed once, by each program's start-up: it watches every window of
// the process from then on, those made before included.
void GuardTopLevelWindows();

// The X window of window's top-level window was destroyed by another client:
// none of its widgets is on the display any more, nor will be.
bool WindowLost(const wxWindow& window);

// What the loss of one window does instead of its close: run from the
// event loop once the window is off the display. For the life of this
// object, which the window outlives.
class OnWindowLost {
 public:
  OnWindowLost(wxTopLevelWindow& window, std::function<void()> action);
  ~OnWindowLost();
  OnWindowLost(const OnWindowLost&) = delete;
  OnWindowLost& operator=(const OnWindowLost&) = delete;

 private:
  wxTopLevelWindow& m_window;
};

}  // namespace qrv
