// What on the X display is the program's own, told without a request (so
// allowed in an X error handler and in an event filter): GDK's windows, as
// GDK's table of the display's windows lists them, and the ids of what the
// program made or asked to make. Built into libQrvWindowState.so with the
// X error filter and the watch of destroyed windows, which ask it.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// display: the program's Xlib display. nullptr for an id GDK does not list
// or lists as another client's window (GDK_WINDOW_FOREIGN), and when the
// toolkit is not GTK on X.
__attribute__((visibility("default"))) GdkWindow* OwnGdkWindow(_XDisplay* display, unsigned long xid);

// The id lies in the range the display handed the program's connection:
// Xlib takes the ids of the windows, pixmaps, GCs and pictures the program
// makes from there, whether the server then made them or refused.
__attribute__((visibility("default"))) bool OwnResourceId(_XDisplay* display, unsigned long xid);

}  // namespace qrv::toolkit
