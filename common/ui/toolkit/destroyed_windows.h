// What GDK holds of a window of the program's own that the display told
// destroyed (destroyed_window_watch.h).
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// GDK holds the window destroyed: the program let it go, or GDK has seen
// its destruction.
bool GdkWindowGone(GdkWindow* window);

// The GTK window (a top-level window or a pop-up: menu, list, tooltip) that
// the window lies in, while GDK holds it as there; *xid its X window.
// nullptr for a window of no GTK window.
GtkWidget* GtkWindowOf(GdkWindow* window, unsigned long* xid);

}  // namespace qrv::toolkit
