// The process's X error handler: a filter in front of the handler GDK (or
// anyone) sets. It stays first once installed: a handler set later (GDK's,
// around each of its error traps) goes behind it, through the
// XSetErrorHandler defined here. That definition takes GDK's calls only in
// a program that exports it: each program that installs the filter states
// so with qrv_x_error_filter_first (cmake/QrvHelpers.cmake).
#pragma once

#include "common/core/app/gone_window_policy.h"

namespace qrv::toolkit {

// True: the error is left out; false: it goes on to the handler behind.
using XErrorLeftOut = bool (*)(const XErrorFacts& error);

// Installed once; later calls change nothing.
void InstallXErrorFilter(XErrorLeftOut leftOut);

}  // namespace qrv::toolkit
