// A grid lets go of a cell editor's control once the edit has ended. wx
// keeps the control, hidden, in the grid's window between edits, and when
// that window scrolls (an arrow key or a click on a cell out of view, the
// wheel) GTK is asked to move every child of it, the hidden control too,
// and refuses: a "gtk_widget_set_allocation" critical at every scroll after
// the grid's first edit. wx makes the control anew for the next edit.
#pragma once

#include <wx/grid.h>

#include <functional>

namespace qrv::grid {

// Called once by each grid window of ours, when it is made.
void LetGoOfHiddenEditors(wxGrid& grid);

// Each grid window of ours scrolls through this: a control whose edit has
// just ended is let go of only once the program is idle, and the grid may
// scroll before then (Return in the last row in view ends the edit and
// scrolls in one key; a wheel turn may come in the same batch of input).
void ScrollPastHiddenEditors(wxGrid& grid, const std::function<void()>& scroll);

}  // namespace qrv::grid
