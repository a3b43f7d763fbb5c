// Escape in a grid's open cell editor belongs to that edit. wx offers every
// key to the dialog around the grid first, and a dialog takes Escape for its
// Cancel: a sheet closed and every change on its pages went with it.
#pragma once

#include <wx/event.h>
#include <wx/grid.h>

namespace qrv::grid {

// For the grid's wxEVT_CHAR_HOOK: true when key is Escape while a cell
// editor is open; the editor's text is then back to what the edit began
// with, so that closing the editor takes nothing, and the key goes no
// further. False for any other key or with no editor open (the dialog's
// Cancel): the caller lets the key go on.
bool ResetEditorOnEscape(wxGrid& grid, const wxKeyEvent& key);

}  // namespace qrv::grid
