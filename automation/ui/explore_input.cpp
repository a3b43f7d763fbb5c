#include "automation/ui/explore_input.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "automation/ui/explore_targets.h"
#include "automation/ui/explore_x_input.h"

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
  if (commit && alive && beforeCommit) beforeCommit(0, 0, edit.GetValue().utf8_string(), true);
  if (variant % 3 == 0 && alive) {
    // Left as Tab leaves it: the focus moves on through the toolkit, which
    // tells the field it lost it. A focus event sent to the field while it
    // kept the focus was no user's: a refusal box the field then showed
    // took the focus from it and the field was told again, box in box.
    edit.Navigate();
  } else if (variant % 3 == 1 && alive && edit.HasFlag(wxTE_PROCESS_ENTER)) {
    SendCommand(edit, wxEVT_TEXT_ENTER);
  }
}

namespace {

// Whether the handler holds events queued for later (its CallAfter calls):
// the toolkit asserts when told to process a queue that is empty.
struct QueuedEvents : wxEvtHandler {
  static bool Any(const wxEvtHandler& handler) {
    wxList* const wxEvtHandler::*queue = &QueuedEvents::m_pendingEvents;
    const wxList* events = handler.*queue;
    return events && !events->IsEmpty();
  }
};

bool HasQueuedEvents(const wxEvtHandler& handler) { return QueuedEvents::Any(handler); }

}  // namespace

void TypeIntoCell(wxGrid& grid, int row, int column, const std::string& text, int variant,
                  const BeforeCommit& beforeCommit) {
  wxWeakRef<wxGrid> alive(&grid);
  // An editor left open on the cell covers it: a user's click lands in that
  // editor, never on the grid under it, and the typing goes on there. A
  // click sent to the grid instead committed the editor's pick (taken by
  // the list only later) and opened it again with the cell's old text; the
  // old text picked then changed nothing, and the earlier pick won.
  const bool openHere = grid.IsCellEditControlShown() && grid.GetGridCursorRow() == row &&
                        grid.GetGridCursorCol() == column;
  // Else a click on the cell first: a grid of ours opens its editor or list
  // on it, some only once the click's own handling is over (a list's
  // drop-down). That work is done now, as before a user's next key: an
  // editor the walk opened itself meanwhile was opened again over the
  // commit, with the cell's old text, and hidden when the cell took the new
  // one; the next typing read its stale text as the one typed.
  if (!openHere) {
    wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, row, column);
    grid.GetEventHandler()->ProcessEvent(click);
    if (!alive) return;
    if (HasQueuedEvents(grid)) static_cast<wxEvtHandler&>(grid).ProcessPendingEvents();
    if (!alive) return;
  }
  const bool ownEditor = grid.IsCellEditControlEnabled();
  if (!ownEditor) {
    grid.SetGridCursor(row, column);
    if (!alive || !grid.CanEnableCellControl()) return;
    grid.EnableCellEditControl();
  }
  // Only an editor on the screen is typed into, as a user can.
  if (!alive || !grid.IsCellEditControlShown()) return;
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
    if (typed && beforeCommit) beforeCommit(editRow, editColumn, entered, ownEditor);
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

Commit CommitOf(int variant) {
  switch (variant % 8) {
    case 0:
    case 1:
    case 2: return Commit::Return;
    case 3:
    case 4: return Commit::Tab;
    case 5: return Commit::ClickElsewhere;
    case 6: return Commit::Arrow;
    default: return variant % 16 == 7 ? Commit::Escape : Commit::None;
  }
}

const char* CommitName(Commit commit) {
  switch (commit) {
    case Commit::Return: return "return";
    case Commit::Tab: return "tab";
    case Commit::Escape: return "escape";
    case Commit::Arrow: return "arrow";
    case Commit::ClickElsewhere: return "click elsewhere";
    case Commit::None: break;
  }
  return "left open";
}

namespace {

// A click on the window's top-level window away from the control: on its
// top-left corner, where dialogs have their border and no control.
void ClickAwayFrom(wxWindow& control) {
  if (wxWindow* top = wxGetTopLevelParent(&control)) ClickAt(*top, wxPoint(2, 2));
}

// elsewhere: the click that ends the typing (nothing: on the window's corner).
void EndTyping(wxWindow& control, Commit commit, const std::function<void()>& elsewhere = {}) {
  switch (commit) {
    case Commit::Return: PressKey(xkey::kReturn); break;
    case Commit::Tab: PressKey(xkey::kTab); break;
    case Commit::Escape: PressKey(xkey::kEscape); break;
    case Commit::Arrow: PressKey(xkey::kDown); break;
    case Commit::ClickElsewhere:
      if (elsewhere) elsewhere();
      else ClickAwayFrom(control);
      break;
    case Commit::None: break;
  }
}

// The middle of a cell, in the grid window's coordinates, scrolled into view.
wxPoint CellMiddle(wxGrid& grid, int row, int column) {
  grid.MakeCellVisible(row, column);
  const wxRect cell = grid.CellToRect(row, column);
  return grid.CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);
}

}  // namespace

void TypeCharactersIntoEdit(wxTextCtrl& edit, const std::string& text) {
  FocusForKeys(edit);
  edit.SelectAll();  // as a triple click does: the typing replaces the text
  if (text.empty()) PressKey(xkey::kDelete);
  TypeText(text);
}

bool TypeCharactersIntoCell(wxGrid& grid, int row, int column, const std::string& text) {
  wxWeakRef<wxGrid> alive(&grid);
  if (row >= grid.GetNumberRows() || column >= grid.GetNumberCols()) return false;
  const wxPoint middle = CellMiddle(grid, row, column);
  if (!alive) return false;
  FocusForKeys(grid);
  if (!alive || !ClickAt(*grid.GetGridWindow(), middle)) return false;
  if (text.empty()) PressKey(xkey::kDelete);
  TypeText(text);
  return true;
}

bool TypeCharactersIntoCellByArrows(wxGrid& grid, int row, int column, const std::string& text, bool tab) {
  if (row >= grid.GetNumberRows() || column >= grid.GetNumberCols() || grid.IsCellEditControlShown()) return false;
  wxWeakRef<wxGrid> alive(&grid);
  int atRow = grid.GetGridCursorRow(), atColumn = grid.GetGridCursorCol();
  // Few keys a step: from further away the cursor starts next to the cell.
  constexpr int kMostRows = 4, kMostColumns = 3;
  if (atRow < 0 || atColumn < 0 || std::abs(atRow - row) > kMostRows || std::abs(atColumn - column) > kMostColumns) {
    atRow = row > 0 ? row - 1 : row;
    atColumn = row > 0 || column == 0 ? column : column - 1;
    grid.SetGridCursor(atRow, atColumn);
    if (!alive) return false;
  }
  grid.MakeCellVisible(row, column);
  FocusForKeys(*grid.GetGridWindow());
  if (!alive) return false;
  for (; atRow < row; ++atRow) PressKey(xkey::kDown);
  for (; atRow > row; --atRow) PressKey(xkey::kUp);
  for (; atColumn < column; ++atColumn) PressKey(tab ? xkey::kTab : xkey::kRight);
  for (; atColumn > column; --atColumn) PressKey(xkey::kLeft);
  if (text.empty()) PressKey(xkey::kDelete);
  TypeText(text);
  return true;
}

void TypeCharactersOverClicked(wxTextCtrl& edit, const std::string& text) {
  FocusForKeys(edit);
  ClickMiddle(edit);
  PressKey(xkey::kHome);
  PressKey(xkey::kEnd, true);
  if (text.empty()) PressKey(xkey::kDelete);
  TypeText(text);
}

bool TypeCharactersAtTheEnd(wxTextCtrl& edit, const std::string& shown, const std::string& text) {
  if (!std::all_of(shown.begin(), shown.end(), [](unsigned char c) { return c >= 0x20 && c <= 0x7E; })) return false;
  // What the text keeps of shown from its start; the rest is typed anew.
  const auto parted = std::mismatch(shown.begin(), shown.end(), text.begin(), text.end()).first;
  const auto kept = static_cast<std::size_t>(parted - shown.begin());
  FocusForKeys(edit);
  ClickMiddle(edit);
  PressKey(xkey::kEnd);
  for (std::size_t i = kept; i < shown.size(); ++i) PressKey(xkey::kBackSpace);
  TypeText(text.substr(kept));
  return true;
}

bool TypeCharactersIntoOpenEditor(wxGrid& grid, const std::string& text) {
  if (!grid.IsCellEditControlShown()) return false;
  wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
  auto* edit = editor ? dynamic_cast<wxTextCtrl*>(editor->GetControl()) : nullptr;
  if (editor) editor->DecRef();
  if (!edit) return false;
  TypeCharactersIntoEdit(*edit, text);
  return true;
}

void EndTypingByKeys(wxWindow& control, int row, int column, Commit commit) {
  auto* grid = dynamic_cast<wxGrid*>(&control);
  // Elsewhere: the next row's cell in the column, as a user clicks on (the
  // list may have lost its rows by now).
  if (!grid || grid->GetNumberRows() == 0 || column >= grid->GetNumberCols()) return EndTyping(control, commit);
  const int nextRow = (row + 1) % grid->GetNumberRows();
  const wxPoint next = grid->CalcScrolledPosition(grid->CellToRect(nextRow, column).GetPosition());
  EndTyping(control, commit, [grid, next] { ClickAt(*grid->GetGridWindow(), next + wxPoint(4, 4)); });
}

void TypeIntoEditByKeys(wxTextCtrl& edit, const std::string& text, Commit commit) {
  TypeCharactersIntoEdit(edit, text);
  EndTypingByKeys(edit, 0, 0, commit);
}

void TypeIntoCellByKeys(wxGrid& grid, int row, int column, const std::string& text, Commit commit) {
  wxWeakRef<wxGrid> alive(&grid);
  if (TypeCharactersIntoCell(grid, row, column, text) && alive) EndTypingByKeys(grid, row, column, commit);
}

bool TextInWork(wxWindow& control, int& row, int& column, std::string& text) {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(&control)) {
    row = column = 0;
    text = edit->GetValue().utf8_string();
    return true;
  }
  auto* grid = dynamic_cast<wxGrid*>(&control);
  if (!grid || !grid->IsCellEditControlShown()) return false;
  row = grid->GetGridCursorRow();
  column = grid->GetGridCursorCol();
  wxGridCellEditor* editor = grid->GetCellEditor(row, column);
  auto* typed = editor ? dynamic_cast<wxTextEntry*>(editor->GetControl()) : nullptr;
  if (typed) text = typed->GetValue().utf8_string();
  if (editor) editor->DecRef();
  return typed != nullptr;
}

bool ClickCell(wxGrid& grid, int row, int column, int button) {
  const wxPoint middle = CellMiddle(grid, row, column);
  return ClickAt(*grid.GetGridWindow(), middle, button);
}

bool ClickMiddle(wxWindow& control) {
  const wxSize size = control.GetClientSize();
  return ClickAt(control, wxPoint(size.x / 2, size.y / 2));
}

void PressKeyByKeyboard(wxWindow& front, bool escape) {
  wxWindow* focus = wxWindow::FindFocus();
  FocusForKeys(focus && wxGetTopLevelParent(focus) == &front ? *focus : front);
  PressKey(escape ? xkey::kEscape : xkey::kReturn);
}

void PressKeysOn(wxWindow& control, unsigned long keysym, int count) {
  FocusForKeys(control);
  for (int i = 0; i < count; ++i) PressKey(keysym);
}

}  // namespace qrv::explore
