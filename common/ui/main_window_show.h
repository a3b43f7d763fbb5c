// The first show of a program's main window.
#pragma once

#include <wx/toplevel.h>

namespace qrv {

// Shows window at once, at its size. Under a window manager wx would hold
// the first show until the manager names the decorations' size, then show
// the window at a passing size in which GTK gives the menu bar less room
// than it needs (a Gtk-CRITICAL at every start). A client size set before
// the show keeps wx from holding it; the decorations come on top of it.
void ShowMainWindow(wxTopLevelWindow& window);

}  // namespace qrv
