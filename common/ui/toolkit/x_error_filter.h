// The process's X error handler: a filter in front of the handler GDK (or
// anyone) sets. It stays first once installed: a handler set later (GDK's,
// around each of its error traps) goes behind it, through the
// XSetErrorHandler that a program defines by stating
// qrv_x_error_filter_first (cmake/QrvHelpers.cmake; x_error_filter_first.h).
// The filter is the process's (libQrvWindowState.so): a module that links
// common/ui installs through the program's.
#pragma once

#include "common/core/app/gone_window_policy.h"

namespace qrv::toolkit {

// True: the error is left out; false: it goes on to the handler behind.
using XErrorLeftOut = bool (*)(const XErrorFacts& error);

// Installed once; later calls change nothing.
__attribute__((visibility("default"))) void InstallXErrorFilter(XErrorLeftOut leftOut);

}  // namespace qrv::toolkit
