/*
 * On Escape, puts an open editor's text back and leaves closing it to the caller.
 */
#include "common/ui/grid_escape.h"

namespace qrv::grid {

bool ResetEditorOnEscape(wxGrid& grid, const wxKeyEvent& key) {
  if (key.GetKeyCode() != WXK_ESCAPE || !grid.IsCellEditControlShown()) return false;
  wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
  editor->Reset();
  // GetCellEditor handed out a counted reference.
  editor->DecRef();
  return true;
}

}  // namespace qrv::grid
