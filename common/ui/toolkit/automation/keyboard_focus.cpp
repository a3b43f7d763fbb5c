#include "common/ui/toolkit/automation/keyboard_focus.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstring>

#include "common/ui/toolkit/program_display.h"

namespace qrv::toolkit {

bool WindowManagerRuns() {
  if (!ProgramXDisplay()) return false;
  GdkScreen* screen = gdk_screen_get_default();
  // GDK names no window manager when none runs.
  const char* name = screen ? gdk_x11_screen_get_window_manager_name(screen) : nullptr;
  return name && std::strcmp(name, "unknown") != 0;
}

bool KeyboardWithRootWindow() {
  Display* display = ProgramXDisplay();
  if (!display) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus == DefaultRootWindow(display);
}

void GiveKeyboard(unsigned long xid) {
  Display* display = ProgramXDisplay();
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (!display || !gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay)) return;
  // At the time of the user's last input, as GTK gives the keyboard to a
  // window it presents: a focus given at the server's current time would
  // make the server refuse the program's next present (a box raised, a
  // window brought to the front), which asks with that older time.
  XSetInputFocus(display, xid, RevertToParent, gdk_x11_display_get_user_time(gdkDisplay));
}

}  // namespace qrv::toolkit
