// A top-level window's close request from the window manager (GTK's
// "delete-event"), heard before any handler of the window runs: wx's own
// handler drops the request of a window that is disabled, as the main
// window is while a progress window's work runs.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// heard(data) runs for each close request to widget's window, ahead of the
// window's handlers, which still run after it.
using CloseRequestHandler = void (*)(void* data);

// The watch's id, 0 for no widget; StopWatchingCloseRequests ends it. The
// watches are the process's (libQrvWindowState.so): one emission hook
// hears every widget's request.
__attribute__((visibility("default"))) unsigned long WatchCloseRequests(GtkWidget* widget,
                                                                        CloseRequestHandler heard, void* data);
__attribute__((visibility("default"))) void StopWatchingCloseRequests(unsigned long watch);

}  // namespace qrv::toolkit
