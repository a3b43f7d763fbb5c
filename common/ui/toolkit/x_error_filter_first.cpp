// GDK sets its own handler around each of its error traps and puts the one
// before back afterwards. With the filter out for the trap's while, a late
// error of an earlier request on a gone window that came back inside the
// trap reached GDK's handler, which ends the process. So once the filter is
// in, a handler anyone sets goes behind it: the filter stays first and hands
// on what it does not leave out (also what a trap then takes).
//
// Linked into the programs alone, which export it: GDK's calls then reach
// it instead of Xlib's. A module holds no copy.
#include "common/ui/toolkit/x_error_filter_first.h"

XErrorHandler XSetErrorHandler(XErrorHandler handler) { return qrv::toolkit::SetErrorHandlerBehindFilter(handler); }
