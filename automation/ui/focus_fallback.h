// A window manager gives the keyboard to the window below once the window
// that held it goes. A test display has none: the X server gives the
// keyboard to the root window, and no window of the program has it any
// more. The programs raise each of their boxes and dialogs once it is up
// (box_owner.h), which on such a display gives it the keyboard; once it had
// gone, the window it came from lost the keyboard a moment later, to
// nobody, and a refused grid edit's editor, opened again there, ended with
// its edit, as no user with a window manager meets it.
#pragma once

#include <memory>

namespace qrv {

// While it lives, and no window manager runs, a top-level window of the
// program hidden while it holds the keyboard hands it on to the window that
// owns it (else the main window), as a window manager does. The test
// scripts and walks hold one while they run; nothing with a window manager.
class WindowManagerFocusStandIn {
 public:
  WindowManagerFocusStandIn();
  ~WindowManagerFocusStandIn();
  WindowManagerFocusStandIn(const WindowManagerFocusStandIn&) = delete;
  WindowManagerFocusStandIn& operator=(const WindowManagerFocusStandIn&) = delete;

 private:
  class Filter;
  std::unique_ptr<Filter> m_filter;
};

}  // namespace qrv
