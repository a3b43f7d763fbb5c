// The window manager's stacking of the program's windows, for the test
// script: which window is on top, and which window owns each.
#pragma once

#include <string>

namespace qrv {

// Waits (on a timer, so the running modal loop goes on) until a managed
// window titled title is stacked, at most 5 s, then writes the managed
// windows bottom to top, one line each: "<title>|<owner's title>" (the
// owner from WM_TRANSIENT_FOR, "" without one). No window manager: one line
// "no window manager".
void WriteWindowStack(const std::string& path, const std::string& title);

}  // namespace qrv
