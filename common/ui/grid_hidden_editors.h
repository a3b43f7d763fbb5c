// A grid lets go of a cell editor's control once the edit has ended. wx
// keeps the control, hidden, in the grid's window between edits, and when
// that window scrolls (an arrow key or a click on a cell out of view, the
// wheel) GTK is asked to move every child of it, the hidden control too,
// and refuses: a "gtk_widget_set_allocation" critical at every scroll after
// the grid's first edit. wx makes the control anew for the next edit.
#pragma once

#include <wx/grid.h>

namespace qrv::grid {

// Called once by each grid window of ours, when it is made.
void LetGoOfHiddenEditors(wxGrid& grid);

}  // namespace qrv::grid
