// The process's filter of X errors about windows another client destroyed.
// A request on such a window, sent before the program learnt of the
// destruction, comes back as an error, which GDK's handler ends the process
// with: the program's data would go with it. The filter leaves out what
// common/core/app/gone_window_policy.h rules; every other error stays
// GDK's, which reports it. The windows found gone are the process's
// (libQrvWindowState.so): a module that links common/ui notes a window gone
// where the program's filter and guard find it.
#pragma once

namespace qrv {

// Installed once, by each program's start-up, before its first window. It
// stays first from then on (common/ui/toolkit/x_error_filter.h): a handler
// set later (GDK's, around each of its error traps) goes behind it, in a
// program that states so with qrv_x_error_filter_first.
__attribute__((visibility("default"))) void InstallGoneWindowErrorFilter();

// The X window (its id) was destroyed by another client: errors about it
// are left out from now on, and its loss is being handled.
__attribute__((visibility("default"))) void NoteGoneWindow(unsigned long xid);

// A refused request told that another client destroyed the X window, and
// its loss is not settled yet.
__attribute__((visibility("default"))) bool FoundGone(unsigned long xid);

// The display said the X window of the program's own is destroyed, by the
// program or by another client first: errors about it are left out.
__attribute__((visibility("default"))) void NoteDestroyedWindow(unsigned long xid);

// Every error the requests sent so far drew has come back (a round trip to
// the display); the losses of the windows the toolkit has let go of are
// handled. A window found gone meanwhile that the toolkit still holds (a
// second loss, its event not yet read) stays a loss being handled. Once none
// is, only errors about the gone windows themselves are left out.
__attribute__((visibility("default"))) void SettleGoneWindows();

}  // namespace qrv
