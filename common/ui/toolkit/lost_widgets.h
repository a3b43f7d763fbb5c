// The GTK side of a window of the program's own whose X window another
// client destroyed: its mark, and its going off the display.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// A mark on the GTK window itself: its X window is gone.
void MarkLost(GtkWidget* window);
bool MarkedLost(GtkWidget* window);

// The lost GTK window taken off the display and let go of by GTK itself,
// in its own order (its drawing, its frame clock, then the window), while
// GDK still holds the window: nothing of the program's is destroyed. What
// it showed ends as the user's Escape or close button ends it: a dialog of
// the toolkit's own (a file chooser) answers as to its close button, which
// also ends a loop GTK runs for it; a menu is cancelled with every menu it
// was opened from (a menu bar's, a context menu's loop), a list popped up
// from a combo box closes; no grab of the window's stays behind to hold
// every other window's input. The requests on the gone window this sends
// are refused; they are left out.
void LetGo(GtkWidget* window);

}  // namespace qrv::toolkit
