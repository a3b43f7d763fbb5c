// The keyboard's focus on the program's display, as the X server keeps it
// when no window manager hands it on.
#pragma once

namespace qrv::toolkit {

// GDK names a window manager for the display; false without an X display.
bool WindowManagerRuns();

// The keyboard is with the root window (a round trip: the requests sent
// before it are done); false without an X display.
bool KeyboardWithRootWindow();

// The keyboard given to the X window, to revert to its parent.
void GiveKeyboard(unsigned long xid);

}  // namespace qrv::toolkit
