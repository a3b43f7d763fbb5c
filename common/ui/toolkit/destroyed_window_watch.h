// The display's word that a window of the program's own is destroyed, seen
// before GDK sees it. The watch is the process's (libQrvWindowState.so): a
// module that links common/ui asks for it through the program's.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// window: the GDK window of the program's own that GDK lists for the X
// window xid that the display told destroyed (its own DestroyNotify).
using DestroyedWindowSeen = void (*)(GdkWindow* window, unsigned long xid);

// Installed once, before GDK's handling of every X event of the display;
// later calls change nothing. Never called when the toolkit is not GTK on X.
__attribute__((visibility("default"))) void WatchDestroyedWindows(DestroyedWindowSeen seen);

}  // namespace qrv::toolkit
