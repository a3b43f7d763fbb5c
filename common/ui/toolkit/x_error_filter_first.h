// The filter's side of the XSetErrorHandler that keeps the X error filter
// first (x_error_filter_first.cpp, linked into each program that states
// qrv_x_error_filter_first). The room's own: it names Xlib's types.
#pragma once

#include <X11/Xlib.h>

namespace qrv::toolkit {

// Once the filter is in, handler goes behind it and the one that was
// behind it is returned; before, Xlib sets it as its own XSetErrorHandler
// would.
__attribute__((visibility("default"))) XErrorHandler SetErrorHandlerBehindFilter(XErrorHandler handler);

}  // namespace qrv::toolkit
