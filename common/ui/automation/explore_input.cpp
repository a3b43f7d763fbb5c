#include "common/ui/automation/explore_input.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "common/ui/automation/explore_targets.h"

namespace qrv::explore {

void SendCommand(wxWindow& control, wxEventType type, int selection) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  event.SetInt(selection);
  control.GetEventHandler()->ProcessEvent(event);
}

void TypeIntoEdit(wxTextCtrl& edit, const std::string& text, int variant, const BeforeCommit& beforeCommit) {
  wxWeakRef<wxTextCtrl> alive(&edit);
  edit.SetFocus();
  if (!alive) return;
  edit.SetValue(wxString::FromUTF8(text));  // sends the change as typing does
  // Now and then the field is left, or Return pressed in it.
  const bool commit = variant % 3 == 0 || (variant % 3 == 1 && edit.HasFlag(wxTE_PROCESS_ENTER));
  if (commit && alive && beforeCommit) beforeCommit(0, 0, edit.GetValue().utf8_string());
  if (variant % 3 == 0 && alive) {
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit.GetId());
    leave.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(leave);
  } else if (variant % 3 == 1 && alive && edit.HasFlag(wxTE_PROCESS_ENTER)) {
    SendCommand(edit, wxEVT_TEXT_ENTER);
  }
}

void TypeIntoCell(wxGrid& grid, int row, int column, const std::string& text, int variant,
                  const BeforeCommit& beforeCommit) {
  wxWeakRef<wxGrid> alive(&grid);
  // A click on the cell first: a grid of ours opens its editor or list on it.
  wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, row, column);
  grid.GetEventHandler()->ProcessEvent(click);
  if (!alive) return;
  if (!grid.IsCellEditControlEnabled()) {
    grid.SetGridCursor(row, column);
    if (!alive || !grid.CanEnableCellControl()) return;
    grid.EnableCellEditControl();
  }
  if (!alive || !grid.IsCellEditControlEnabled()) return;
  const int editRow = grid.GetGridCursorRow(), editColumn = grid.GetGridCursorCol();
  wxGridCellEditor* editor = grid.GetCellEditor(editRow, editColumn);
  wxControl* control = editor ? editor->GetControl() : nullptr;
  if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
    if (variant % 2 && combo->GetCount() > 0) combo->SetSelection(variant % combo->GetCount());
    else combo->SetValue(wxString::FromUTF8(text));
  } else if (auto* choice = dynamic_cast<wxChoice*>(control)) {
    if (choice->GetCount() > 0) choice->SetSelection(variant % choice->GetCount());
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    edit->ChangeValue(wxString::FromUTF8(text));
  }
  // What the cell's edit shows once typed (a drop-down's pick is no typing).
  auto* typed = dynamic_cast<wxTextEntry*>(control);
  const std::string entered = typed ? typed->GetValue().utf8_string() : "";
  if (editor) editor->DecRef();
  // Committed as leaving the cell does, or now and then left open.
  if (alive && variant % 4 != 3 && grid.IsCellEditControlEnabled()) {
    if (typed && beforeCommit) beforeCommit(editRow, editColumn, entered);
    grid.DisableCellEditControl();
  }
}

void PressKeyIn(wxWindow& front, bool escape) {
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* target = focus && wxGetTopLevelParent(focus) == &front ? focus : &front;
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = escape ? WXK_ESCAPE : WXK_RETURN;
  key.SetEventObject(target);
  wxWeakRef<wxWindow> alive(&front);
  const bool handled = target->GetEventHandler()->ProcessEvent(key);
  // GTK presses a dialog's default button on Return itself.
  if (!escape && !handled && alive) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(&front);
    if (auto* button = top ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr)
      if (Usable(button)) SendCommand(*button, wxEVT_BUTTON);
  }
}

}  // namespace qrv::explore
