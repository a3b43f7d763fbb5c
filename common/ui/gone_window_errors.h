// The process's filter of X errors about windows another client destroyed.
// A request on such a window, sent before the program learnt of the
// destruction, comes back as an error, which GDK's handler ends the process
// with: the program's data would go with it. The filter leaves out what
// common/core/app/gone_window_policy.h rules; every other error stays
// GDK's, which reports it.
#pragma once

namespace qrv {

// Installed once, by each program's start-up, before its first window.
void InstallGoneWindowErrorFilter();

// The X window (its id) was destroyed by another client: errors about it
// are left out from now on, and its loss is being handled.
void NoteGoneWindow(unsigned long xid);

// The losses noted so far are handled: every error their requests drew has
// come back (a round trip to the display), and from now on only errors
// about the gone windows themselves are left out.
void SettleGoneWindows();

}  // namespace qrv
