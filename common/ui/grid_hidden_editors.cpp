#include "common/ui/grid_hidden_editors.h"

#include <wx/weakref.h>

#include <vector>

namespace qrv::grid {
namespace {

// Whether the grid's open edit (shown or not) is the editor's.
bool EditsWith(wxGrid& grid, const wxGridCellEditor* editor) {
  if (!grid.IsCellEditControlEnabled()) return false;
  wxGridCellEditor* open = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
  const bool same = open == editor;
  if (open) open->DecRef();
  return same;
}

}  // namespace

void LetGoOfHiddenEditors(wxGrid& grid) {
  grid.Bind(wxEVT_GRID_EDITOR_HIDDEN, [&grid](wxGridEvent& event) {
    event.Skip();
    // The editor that was open, while the cursor is still on its cell (a
    // grid may give another cell an editor of its own). Its control dies
    // with it, so a control still alive later says the editor is too.
    wxGridCellEditor* editor = grid.GetCellEditor(event.GetRow(), event.GetCol());
    if (!editor) return;
    wxWeakRef<wxWindow> control(editor->IsCreated() ? editor->GetWindow() : nullptr);
    editor->DecRef();
    if (!control) return;
    // Once wx has read the edit's text from the control and every handler
    // of the hidden editor has run; not while an edit goes on with it.
    grid.CallAfter([&grid, editor, control] {
      if (!control || control->IsShown() || EditsWith(grid, editor) || !control) return;
      editor->Destroy();
    });
  });
}

void ScrollPastHiddenEditors(wxGrid& grid, const std::function<void()>& scroll) {
  // The grid's window holds only editors' controls. The hidden ones are
  // shown for the scroll only, out of sight: nothing is drawn before they
  // are hidden again, and wx places a control anew when its edit opens.
  // Letting go of them here could delete a control whose key handler is
  // the one scrolling (Return, Tab).
  std::vector<wxWeakRef<wxWindow>> hidden;
  for (wxWindow* child : grid.GetGridWindow()->GetChildren())
    if (!child->IsShown() && !child->IsBeingDeleted()) hidden.emplace_back(child);
  for (wxWindow* control : hidden) {
    control->Move(wxPoint(-control->GetSize().x - 100, -control->GetSize().y - 100));
    control->Show();
  }
  scroll();
  for (wxWindow* control : hidden)
    if (control) control->Hide();
}

}  // namespace qrv::grid
