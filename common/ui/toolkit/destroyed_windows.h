// The display's word that a window of the program's own is destroyed, seen
// before GDK sees it, and what GDK holds of such a window.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// window: the GDK window of the program's own that GDK lists for the X
// window xid that the display told destroyed (its own DestroyNotify).
using DestroyedWindowSeen = void (*)(GdkWindow* window, unsigned long xid);

// Installed once, before GDK's handling of every X event of the display;
// never called when the toolkit is not GTK on X.
void WatchDestroyedWindows(DestroyedWindowSeen seen);

// GDK holds the window destroyed: the program let it go, or GDK has seen
// its destruction.
bool GdkWindowGone(GdkWindow* window);

// The GTK window (a top-level window or a pop-up: menu, list, tooltip) that
// the window lies in, while GDK holds it as there; *xid its X window.
// nullptr for a window of no GTK window.
GtkWidget* GtkWindowOf(GdkWindow* window, unsigned long* xid);

}  // namespace qrv::toolkit
