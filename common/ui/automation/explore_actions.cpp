/*
 * Carries out one step of the explorer at a time: Perform takes the step's action, target and
 * variant, finds the control in the scene and gives it the change and events that a user's click
 * or typing would cause. When m_oracles is set, it is told of the step first, then of a control
 * about to change and of a typed text about to be committed. m_typed, with its row and column,
 * carries the last field typed into over to a later Retype, and CanRetype tells whether that field
 * is still within reach.
 */
#include "common/ui/automation/explore_actions.h"

#include <signal.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include "common/ui/automation/explore_input.h"
#include "common/ui/automation/explore_outside_destroy.h"
#include "common/ui/automation/explore_toolkit_dialogs.h"

namespace qrv::explore {
namespace {

std::string Where(wxWindow* front) {
  if (!front) return "(no window)";
  if (front == wxTheApp->GetTopWindow()) return "main";
  auto* top = dynamic_cast<wxTopLevelWindow*>(front);
  return "window " + Quoted(top ? top->GetTitle() : front->GetLabel());
}

std::string Id(wxWindow& window) { return " #" + std::to_string(window.GetId()); }

std::string Cell(int row, int column) { return " (" + std::to_string(row) + "," + std::to_string(column) + ")"; }

}  // namespace

Actions::Actions(const ScriptHook::Commands& commands, StepLog& log, std::vector<int> simulators)
    : m_commands(commands), m_log(log), m_simulators(std::move(simulators)) {}

// A process halted by SIGSTOP stays halted until it gets SIGCONT, even after this program has
// ended. The signal goes to each pid whatever m_stopped says, and m_stopped is left as it is.
void Actions::ContinueSimulators() {
  for (int pid : m_simulators) kill(pid, SIGCONT);
}

// The null test has to come first, as the others use the control. A field that is hidden, disabled
// or outside the front window does not count.
bool Actions::CanRetype(wxWindow* front) const {
  return m_typed.get() != nullptr && m_typed->IsShownOnScreen() && m_typed->IsEnabled() &&
         wxGetTopLevelParent(m_typed.get()) == front;
}

void Actions::PerformOnNativeBox(const Step& step, wxWindow* box) {
  // These four need nothing of the scene but its front window, so one without targets will do.
  // They leave before the oracles are told below, since Perform tells them itself and they would
  // hear of the step twice.
  if (step.action == Action::CloseMain || step.action == Action::SimulatorStop ||
      step.action == Action::SimulatorStart || step.action == Action::OutsideDestroy) {
    Scene scene;
    scene.front = box;
    return Perform(step, scene);
  }
  if (m_oracles) m_oracles->Step(step.action, box);
  // An odd variant answers a message box with Yes or No in place of Ok or Cancel: action Ok with
  // variant 3 sends Yes, with variant 2 Ok.
  const bool question = IsMessageBox(box) && step.variant % 2;
  GtkResponse response = GtkResponse::Cancel;
  switch (step.action) {
    case Action::Ok: response = question ? GtkResponse::Yes : GtkResponse::Ok; break;
    case Action::Return: response = GtkResponse::Ok; break;
    case Action::Cancel: response = question ? GtkResponse::No : GtkResponse::Cancel; break;
    case Action::Escape:
    case Action::CloseWindow: response = GtkResponse::DeleteEvent; break;
    default: break;
  }
  m_log.Write("box " + Quoted(dynamic_cast<wxTopLevelWindow*>(box)->GetTitle()) + ": " + ActionName(step.action) +
              " (response " + std::to_string(static_cast<int>(response)) + ")");
  AnswerNative(box, response);
}

// step.target must be an index into the scene's list for that action. The variant is taken modulo
// a count in several cases, so that count must be above zero.
void Actions::Perform(const Step& step, const Scene& scene) {
  const std::string where = Where(scene.front) + ": " + ActionName(step.action);
  const Targets& t = scene.targets;
  auto* mainFrame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
  if (m_oracles) m_oracles->Step(step.action, scene.front);
  switch (step.action) {
    case Action::Menu:
    case Action::Tool: {
      const int id = step.action == Action::Menu ? scene.menu[step.target] : scene.tools[step.target];
      m_log.Write(where + " " + std::to_string(id));
      // Posted, not sent: the handler runs from the event loop later, so a command that opens a
      // modal dialog does not hold up this call. Tools share the path because wxEVT_TOOL is the
      // same event type as wxEVT_MENU.
      wxPostEvent(mainFrame, wxCommandEvent(wxEVT_MENU, id));
      break;
    }
    case Action::TreeNode: return TreeNode(step, where, *t.trees[step.target]);
    case Action::Page: {
      wxBookCtrlBase* book = t.books[step.target];
      const int page = step.variant % static_cast<int>(book->GetPageCount());
      m_log.Write(where + " " + std::to_string(page) + " " + Quoted(book->GetPageText(page)));
      book->SetSelection(page);  // as a click: the page may refuse to be left
      break;
    }
    case Action::Edit: {
      wxTextCtrl* edit = t.edits[step.target];
      m_log.Write(where + Id(*edit) + " <- " + Quoted(step.text));
      TypeInto(*edit, step);
      break;
    }
    case Action::GridCell: {
      wxGrid* grid = t.grids[step.target];
      const int row = step.variant % grid->GetNumberRows();
      // Dividing by 7 first lets the column move apart from the row; otherwise a square grid would
      // be typed into on its diagonal only. With 10 rows and 4 columns, variant 8 gives row 8,
      // column 1.
      const int column = (step.variant / 7) % grid->GetNumberCols();
      m_log.Write(where + Id(*grid) + Cell(row, column) + " <- " + Quoted(step.text));
      TypeIntoCell(*grid, row, column, step);
      break;
    }
    case Action::Retype: return Retype(step, where);
    case Action::Choice: return Choice(step, where, *t.choices[step.target]);
    case Action::Check: return Check(where, *t.checks[step.target]);
    case Action::Button:
    case Action::Ok:
    case Action::Cancel:
    case Action::Apply: {
      wxButton* button = step.action == Action::Button   ? t.buttons[step.target]
                         : step.action == Action::Ok     ? t.ok
                         : step.action == Action::Cancel ? t.cancel
                                                         : t.apply;
      m_log.Write(where + Id(*button) + " " + Quoted(button->GetLabel()));
      SendCommand(*button, wxEVT_BUTTON);
      break;
    }
    case Action::ListRow: return ListRow(step, where, *t.lists[step.target]);
    case Action::Escape:
    case Action::Return:
      m_log.Write(where);
      if (scene.front) PressKeyIn(*scene.front, step.action == Action::Escape);
      break;
    case Action::CloseWindow:
      m_log.Write(where);
      if (scene.front) scene.front->Close(step.variant % 4 == 0);
      break;
    case Action::CloseMain: {
      const bool force = step.variant % 2 == 0;
      m_log.Write(where + (force ? " forced" : ""));
      if (mainFrame) mainFrame->Close(force);
      break;
    }
    case Action::SimulatorStop:
    case Action::SimulatorStart:
      m_stopped = step.action == Action::SimulatorStop;
      m_log.Write(where);
      // SIGSTOP cannot be caught or ignored: the process halts where it is, its files and sockets
      // still open, and goes on from there at SIGCONT.
      for (int pid : m_simulators) kill(pid, m_stopped ? SIGSTOP : SIGCONT);
      break;
    case Action::Extra: return RunExtra(where, scene.extras[step.target]);
    case Action::OutsideDestroy: return DestroyChosenWindow(step.target, where, m_log, m_oracles);
  }
}

void Actions::TreeNode(const Step& step, const std::string& where, wxTreeCtrl& tree) {
  const std::vector<wxTreeItemId> items = TreeItems(tree);
  if (items.empty()) return m_log.Write(where + " (empty)");
  const wxTreeItemId item = items[step.variant % items.size()];
  // One variant picks both the node and what is done to it: with 5 nodes, 9 toggles node 4, 8
  // opens node 3 and 7 only selects node 2.
  const int how = step.variant % 4;
  m_log.Write(where + " " + Quoted(tree.GetItemText(item)) + (how == 0 ? " opened" : how == 1 ? " toggled" : " selected"));
  tree.SelectItem(item);
  if (how == 1 && tree.ItemHasChildren(item)) tree.Toggle(item);
  if (how == 0) {
    wxTreeEvent open(wxEVT_TREE_ITEM_ACTIVATED, &tree, item);
    tree.GetEventHandler()->ProcessEvent(open);
  }
}

void Actions::Choice(const Step& step, const std::string& where, wxControlWithItems& choice) {
  const int at = step.variant % static_cast<int>(choice.GetCount());
  m_log.Write(where + Id(choice) + " " + std::to_string(at) + " " + Quoted(choice.GetString(at)));
  // Told while the control still has its old choice. SetSelection sends no event, so the program's
  // handlers hear of the pick through SendCommand below.
  if (m_oracles) m_oracles->Changing(choice);
  choice.SetSelection(at);
  const wxEventType type = dynamic_cast<wxComboBox*>(&choice)  ? wxEVT_COMBOBOX
                           : dynamic_cast<wxListBox*>(&choice) ? wxEVT_LISTBOX
                                                               : wxEVT_CHOICE;
  // The pick's handler may destroy the control, so the double click goes out only if it is still
  // there: for a list box, variant 10 sends one and 11 does not.
  wxWeakRef<wxWindow> alive(&choice);
  SendCommand(choice, type, at);
  if (alive && type == wxEVT_LISTBOX && step.variant % 5 == 0) SendCommand(choice, wxEVT_LISTBOX_DCLICK, at);
}

// SetValue sends no event for these controls, so each branch sets the new state and then sends the
// event a click would cause, with that state in it.
void Actions::Check(const std::string& where, wxWindow& box) {
  m_log.Write(where + Id(box) + " " + Quoted(box.GetLabel()));
  if (m_oracles) m_oracles->Changing(box);
  if (auto* check = dynamic_cast<wxCheckBox*>(&box)) {
    check->SetValue(!check->GetValue());
    SendCommand(*check, wxEVT_CHECKBOX, check->GetValue());
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(&box)) {
    // A click sets a radio button but cannot clear it, so there is no toggling here.
    radio->SetValue(true);
    SendCommand(*radio, wxEVT_RADIOBUTTON, 1);
  } else if (auto* toggle = dynamic_cast<wxToggleButton*>(&box)) {
    toggle->SetValue(!toggle->GetValue());
    SendCommand(*toggle, wxEVT_TOGGLEBUTTON, toggle->GetValue());
  }
}

void Actions::ListRow(const Step& step, const std::string& where, wxListCtrl& list) {
  const long row = step.variant % list.GetItemCount();
  const bool open = step.variant % 3 == 0;
  m_log.Write(where + Id(list) + " " + std::to_string(row) + (open ? " opened" : " selected"));
  list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (open) {
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
    activate.SetEventObject(&list);
    activate.SetIndex(row);
    list.GetEventHandler()->ProcessEvent(activate);
  }
}

void Actions::Retype(const Step& step, const std::string& where) {
  if (auto* grid = dynamic_cast<wxGrid*>(m_typed.get())) {
    // The grid may have shrunk since the last typing: a remembered row 8 in a grid that now has 5
    // rows becomes row 0.
    const int row = m_typedRow < grid->GetNumberRows() ? m_typedRow : 0;
    const int column = m_typedColumn < grid->GetNumberCols() ? m_typedColumn : 0;
    m_log.Write(where + " cell" + Id(*grid) + Cell(row, column) + " <- " + Quoted(step.text));
    TypeIntoCell(*grid, row, column, step);
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(m_typed.get())) {
    m_log.Write(where + " edit" + Id(*edit) + " <- " + Quoted(step.text));
    TypeInto(*edit, step);
  } else {
    m_log.Write(where + " (gone)");
  }
}

void Actions::TypeInto(wxTextCtrl& edit, const Step& step) {
  m_typed = &edit;
  if (!m_oracles) return TypeIntoEdit(edit, step.text, step.variant);
  m_oracles->Changing(edit);
  // Read before the typing, as the edit already shows the new text when Committing is called. The
  // lambda can hold references to locals because TypeIntoEdit calls it before returning, or not at
  // all when nothing is committed, as with variant 2.
  const std::string before = edit.GetValue().utf8_string();
  TypeIntoEdit(edit, step.text, step.variant, [this, &edit, &before](int, int, const std::string& entered) {
    m_oracles->Committing(edit, 0, 0, before, entered);
  });
}

void Actions::TypeIntoCell(wxGrid& grid, int row, int column, const Step& step) {
  m_typed = &grid;
  // The cell asked for is what Retype goes back to, even if the grid's click handler opens an
  // editor in another; the commit below is reported with the cell being edited.
  m_typedRow = row;
  m_typedColumn = column;
  // The explore:: is needed, since this member hides the free function of the same name.
  if (!m_oracles) return explore::TypeIntoCell(grid, row, column, step.text, step.variant);
  m_oracles->Changing(grid, row, column);
  // Until it is committed the cell holds what it held before the typing.
  explore::TypeIntoCell(grid, row, column, step.text, step.variant,
                        [this, &grid](int editRow, int editColumn, const std::string& entered) {
                          m_oracles->Committing(grid, editRow, editColumn,
                                                grid.GetCellValue(editRow, editColumn).utf8_string(), entered);
                        });
}

void Actions::RunExtra(const std::string& where, const std::string& line) {
  m_log.Write(where + " " + line);
  const std::size_t blank = line.find(' ');
  // Splits at the first blank: "open a b" runs the command open with "a b". Without a blank the
  // whole line is the name and the argument is empty; a name not in m_commands does nothing beyond
  // its log line.
  auto it = m_commands.find(line.substr(0, blank));
  if (it != m_commands.end()) it->second(blank == std::string::npos ? "" : line.substr(blank + 1));
}

}  // namespace qrv::explore
