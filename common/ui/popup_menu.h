// Every context menu (and drop-down list menu) of the programs opens here.
// A menu's loop runs on the stack of the window it was opened from: one
// opened on a window on its way out (being deleted, or in a top-level window
// closed and waiting for its deletion at the next idle time, as the main
// window is between its close and the program's end) saw the window go under
// it, and its loop then kept the program up for ever. Such a window opens no
// menu: a click that reached it late asks nothing of it any more.
#pragma once

#include <wx/gdicmn.h>

#include "common/ui/window_on_its_way_out.h"

class wxMenu;
class wxWindow;

namespace qrv {

// The menu at a point of the window (the mouse's without one), its items'
// commands sent to the window; false, and no menu, when the window is on
// its way out.
bool PopupContextMenu(wxWindow& window, wxMenu& menu, const wxPoint& at = wxDefaultPosition);

// The menu's item the user chose, its command not sent; wxID_NONE when none
// was, or the window was on its way out.
int ContextMenuChoice(wxWindow& window, wxMenu& menu, const wxPoint& at = wxDefaultPosition);

}  // namespace qrv
