#include "automation/ui/explore_actions.h"

#include <signal.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/toolbar.h>

#include <algorithm>

#include "automation/core/landed_text.h"
#include "automation/core/recorded_walk.h"
#include "automation/ui/explore_address_field.h"
#include "automation/ui/explore_file_chooser.h"
#include "automation/ui/explore_input.h"
#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_main_window.h"
#include "automation/ui/explore_outside_destroy.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "automation/ui/explore_x_input.h"

namespace qrv::explore {
namespace {

std::string Where(wxWindow* front) {
  if (!front) return "(no window)";
  if (front == MainWindow()) return "main";
  auto* top = dynamic_cast<wxTopLevelWindow*>(front);
  return "window " + Quoted(top ? top->GetTitle() : front->GetLabel());
}

std::string Id(wxWindow& window) { return " #" + std::to_string(window.GetId()); }

// A menu command's menu and own label ("'Window' 'Tile'"; "" for none).
std::string MenuLabels(int id) {
  auto* frame = dynamic_cast<wxFrame*>(MainWindow());
  wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  wxMenu* menu = nullptr;
  wxMenuItem* item = bar ? bar->FindItem(id, &menu) : nullptr;
  if (!item) return "";
  while (menu && menu->GetParent()) menu = menu->GetParent();
  std::string top;
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
    if (bar->GetMenu(i) == menu) top = Quoted(bar->GetMenuLabelText(i)) + " ";
  return top + Quoted(item->GetItemLabelText());
}

// A menu command by its labels: the numbers of commands made at run time
// move with every window made before them.
std::string MenuPath(int id) {
  const std::string labels = MenuLabels(id);
  return "menu " + (labels.empty() ? std::to_string(id) : WithoutTemporaryFolders(labels));
}

// A toolbar's button by its label (its tip where it has none).
std::string ToolPath(const ToolButton& tool) {
  wxString label;
  if (auto* aui = dynamic_cast<wxAuiToolBar*>(tool.bar)) {
    if (wxAuiToolBarItem* item = aui->FindTool(tool.id))
      label = item->GetLabel().empty() ? item->GetShortHelp() : item->GetLabel();
  } else if (auto* bar = dynamic_cast<wxToolBar*>(tool.bar)) {
    if (const wxToolBarToolBase* item = bar->FindById(tool.id))
      label = item->GetLabel().empty() ? item->GetShortHelp() : item->GetLabel();
  }
  return ControlPath(*tool.bar) + " tool " + (label.empty() ? std::to_string(tool.id) : Quoted(label));
}

std::string Cell(int row, int column) { return " (" + std::to_string(row) + "," + std::to_string(column) + ")"; }

// How a typed step's text went in, for its line.
std::string HowTyped(const Step& step, Commit commit) {
  return Actions::ByRealInput(step) ? std::string(" (keys, ") + CommitName(commit) + ")" : "";
}

// A third of the typings into an edit change what it shows a little
// instead of typing the step's text over it.
bool TypesOverShown(const Step& step) { return (step.variant / 17) % 3 == 0; }

// The text a typing into the edit's own box types (an address field's
// octet takes the step's text as it stands).
std::string TextFor(wxTextCtrl& edit, const Step& step) {
  if (!TypesOverShown(step) || AddressFieldOf(edit)) return step.text;
  return TextOverShown(edit.GetValue().utf8_string(), step.variant / 51);
}

// Where a control is among the step's targets.
template <class Control>
int IndexOf(const std::vector<Control*>& controls, const Control* control) {
  return static_cast<int>(std::find(controls.begin(), controls.end(), control) - controls.begin());
}

bool Among(const std::vector<wxWeakRef<wxWindow>>& used, const wxWindow* control) {
  return std::any_of(used.begin(), used.end(), [control](const wxWeakRef<wxWindow>& c) { return c.get() == control; });
}

// The control the step names, or, half the time when that one was used
// already, one of the others not used yet.
template <class Control>
Control* NotYetUsed(const std::vector<Control*>& controls, const Step& step,
                    const std::vector<wxWeakRef<wxWindow>>& used) {
  Control* named = controls[static_cast<std::size_t>(step.target)];
  if (!Among(used, named) || (step.variant / 19) % 2) return named;
  std::vector<Control*> fresh;
  for (Control* control : controls)
    if (!Among(used, control)) fresh.push_back(control);
  return fresh.empty() ? named : fresh[static_cast<std::size_t>(step.target) % fresh.size()];
}

// The field an edit is to a user: itself, or the address field it is a box of.
wxWindow* FieldOf(wxTextCtrl& edit) {
  wxWindow* address = AddressFieldOf(edit);
  return address ? address : &edit;
}

void Remember(std::vector<wxWeakRef<wxWindow>>& used, wxWindow& control) {
  used.erase(std::remove_if(used.begin(), used.end(), [](const wxWeakRef<wxWindow>& c) { return !c; }), used.end());
  if (!Among(used, &control)) used.emplace_back(&control);
}

// A window whose fields go to a device when its Apply or OK is pressed.
wxButton* ApplyOf(wxWindow* top) { return top ? dynamic_cast<wxButton*>(top->FindWindow(wxID_APPLY)) : nullptr; }

// The field showing a name that the step changes instead of the one it
// names; nullptr where it names its own.
wxWindow* NameToChange(const std::vector<wxWindow*>& fields, const Step& step) {
  // A user who opens a sheet renames what it sets up as often as anything:
  // a third of the typings in a window with an Apply go to a field that
  // shows a name (a text no number holds), then applied as the others.
  if (fields.empty() || (step.variant / 37) % 3 != 2 || !ApplyOf(wxGetTopLevelParent(fields.front()))) return nullptr;
  std::vector<wxWindow*> names;
  for (wxWindow* field : fields)
    if (auto* edit = dynamic_cast<wxTextCtrl*>(field); edit && JudgedAsText(edit->GetValue().utf8_string()))
      names.push_back(field);
  return names.empty() ? nullptr : names[static_cast<std::size_t>(step.target) % names.size()];
}

}  // namespace

bool Actions::ByRealInput(const Step& step) { return RealInputAvailable() && (step.variant / 11) % 3 != 0; }

std::string Actions::TextTyped(wxTextCtrl& edit, const Step& step) {
  if (ByRealInput(step) && WayInOf(step) != WayIn::Click && AddressFieldOf(edit))
    return AddressToType(step.variant / 2) + " from the first box";
  return step.text;
}

Step Actions::Decide(const Step& chosen, const Scene& scene) {
  Step step = chosen;
  const Targets& t = scene.targets;
  NoteOpened(scene.front);
  switch (step.action) {
    case Action::Edit: {
      if (static_cast<std::size_t>(step.target) >= t.edits.size()) break;
      wxTextCtrl* edit = EditToType(step, t);
      step.target = IndexOf(t.edits, edit);
      step.text = TextFor(*edit, step);
      break;
    }
    case Action::Retype:
      // A grid's cell takes the step's text; a field may have its own changed.
      if (auto* edit = dynamic_cast<wxTextCtrl*>(m_typed.get())) step.text = TextFor(*edit, step);
      break;
    case Action::Choice: {
      if (static_cast<std::size_t>(step.target) >= t.choices.size()) break;
      wxControlWithItems* choice = ChoiceToPick(step, t);
      step.target = IndexOf(t.choices, choice);
      // Another item than the one shown, where there is another.
      const int count = static_cast<int>(choice->GetCount());
      if (count == 0) break;
      step.item = step.variant % count;
      if (step.item == choice->GetSelection() && count > 1) step.item = (step.item + 1) % count;
      break;
    }
    case Action::Button:
      if (static_cast<std::size_t>(step.target) < t.buttons.size()) step.target = IndexOf(t.buttons, ButtonToPress(step, t));
      break;
    default: break;
  }
  return step;
}

wxTextCtrl* Actions::EditToType(const Step& step, const Targets& targets) {
  // An address field's four boxes are one field to a user: the field is
  // chosen among the others, then one of its boxes.
  std::vector<wxWindow*> fields;
  for (wxTextCtrl* edit : targets.edits)
    if (wxWindow* field = FieldOf(*edit); std::find(fields.begin(), fields.end(), field) == fields.end())
      fields.push_back(field);
  Step among = step;
  among.target = step.target % static_cast<int>(fields.size());
  wxWindow* field = NameToChange(fields, step);
  if (!field) field = NotYetUsed(fields, among, m_typedFields);
  std::vector<wxTextCtrl*> boxes;
  for (wxTextCtrl* edit : targets.edits)
    if (FieldOf(*edit) == field) boxes.push_back(edit);
  return boxes[static_cast<std::size_t>(step.variant) % boxes.size()];
}

wxControlWithItems* Actions::ChoiceToPick(const Step& step, const Targets& targets) {
  return NotYetUsed(targets.choices, step, m_pickedFields);
}

wxButton* Actions::ButtonToPress(const Step& step, const Targets& targets) {
  wxButton* named = targets.buttons[static_cast<std::size_t>(step.target)];
  auto among = [&step](const std::vector<wxButton*>& buttons) {
    return buttons[static_cast<std::size_t>(step.target) % buttons.size()];
  };
  std::vector<wxButton*> openers, fresh;
  for (wxButton* button : targets.buttons) {
    if (Among(m_openers, button)) openers.push_back(button);
    if (!Among(m_pressedButtons, button)) fresh.push_back(button);
  }
  const bool back = (step.variant / 23) % 2 == 0;
  if (back && !openers.empty()) return among(openers);
  // Else one of the window's buttons not pressed yet, as a user tries what
  // a dialog offers (the editors behind a packet's buttons), half the time.
  if ((back || (step.variant / 29) % 2 == 0) && !fresh.empty()) return among(fresh);
  return named;
}

void Actions::NoteOpened(wxWindow* front) {
  wxWindow* pressed = m_pressed.get();
  m_pressed = nullptr;
  if (!pressed || !front || wxGetTopLevelParent(pressed) == front) return;
  if (std::find(m_shownAtPress.begin(), m_shownAtPress.end(), front) != m_shownAtPress.end()) return;
  Remember(m_openers, *pressed);
}

bool Actions::AwaitsApply(wxWindow* front) const {
  return front && m_unapplied.get() == front && Usable(ApplyOf(front));
}

Actions::WayIn Actions::WayInOf(const Step& step) {
  switch ((step.variant / 13) % 4) {
    case 0:
    case 1: return WayIn::Click;
    case 2: return WayIn::Arrows;
    default: return WayIn::Tab;
  }
}

// Escape in an edit closes its dialog: in one still to be stayed in, the
// typing is left with Tab instead, as by a user not done there yet (a cell's
// editor takes Escape itself: its edit is cancelled, the dialog stays).
Commit Actions::EditCommit(const Step& step) const {
  const Commit commit = CommitOf(step.variant);
  return m_staying && commit == Commit::Escape ? Commit::Tab : commit;
}

bool Actions::GiveKeyboardFirst(const Step& step, wxWindow& front) {
  const bool typing = step.action == Action::Edit || step.action == Action::Retype || step.action == Action::GridCell;
  if (!typing || ByRealInput(step) || !RealInputAvailable() || m_keyboardGivenAt == m_log.Next()) return false;
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&front));
  if (!top || top->IsActive()) return false;
  m_keyboardGivenAt = m_log.Next();
  FocusForKeys(*top);
  SendInputMark();
  return true;
}

int Actions::PageOf(const Step& step, const Targets& targets) {
  if (step.action != Action::Page || static_cast<std::size_t>(step.target) >= targets.books.size()) return -1;
  return step.variant % static_cast<int>(targets.books[step.target]->GetPageCount());
}

void Actions::PerformInPopupMenu(const Step& step) {
  // Down to an item, then Return; now and then the menu is left.
  if (m_oracles) m_oracles->Step(step.action, nullptr);
  const bool leave = step.action == Action::Escape || step.variant % 5 == 0;
  const int downs = 1 + step.variant % 6;
  m_log.Write(std::string("context menu: ") + (leave ? "escape" : "item " + std::to_string(downs)));
  if (leave) return PressKey(xkey::kEscape);
  for (int i = 0; i < downs; ++i) PressKey(xkey::kDown);
  PressKey(xkey::kReturn);
}

Actions::Actions(const ScriptHook::Commands& commands, StepLog& log, std::vector<int> simulators)
    : m_commands(commands), m_log(log), m_simulators(std::move(simulators)) {}

void Actions::ContinueSimulators() {
  for (int pid : m_simulators) kill(pid, SIGCONT);
}

bool Actions::CanRetype(wxWindow* front) const {
  if (auto* grid = dynamic_cast<wxGrid*>(m_typed.get()); grid && (grid->GetNumberRows() == 0 || grid->GetNumberCols() == 0))
    return false;  // a list whose rows went
  return m_typed.get() != nullptr && m_typed->IsShownOnScreen() && m_typed->IsEnabled() &&
         wxGetTopLevelParent(m_typed.get()) == front;
}

void Actions::PerformOnNativeBox(const Step& step, wxWindow* box) {
  m_pressed = nullptr;  // what the button opened is a box, no editor to go back to
  if (step.action == Action::CloseMain || step.action == Action::SimulatorStop ||
      step.action == Action::SimulatorStart || step.action == Action::OutsideDestroy) {
    Scene scene;
    scene.front = box;
    return Perform(step, scene);
  }
  if (m_oracles) m_oracles->Step(step.action, box);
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

bool Actions::SaveOrOpen(void* chooser, const Step& step) {
  if (step.action != Action::Ok) return false;
  const std::string path = WalkFileFor(chooser, m_log.Next(), step.variant, m_saved);
  if (path.empty()) return false;
  const bool save = ChooserSaves(chooser);
  m_log.Write(std::string("file chooser: ") + (save ? "save as " : "open ") +
              Quoted(path.substr(path.find_last_of('/') + 1)));
  if (m_oracles) m_oracles->FileChosen(path, save);
  AcceptFile(chooser, path);
  return true;
}

void Actions::Perform(const Step& step, const Scene& scene) {
  const std::string where = Where(scene.front) + ": " + ActionName(step.action);
  const Targets& t = scene.targets;
  auto* mainFrame = dynamic_cast<wxFrame*>(MainWindow());
  NoteOpened(scene.front);
  if (m_oracles) m_oracles->Step(step.action, scene.front);
  switch (step.action) {
    case Action::Menu: {
      const int id = scene.menu[step.target];
      const std::string labels = MenuLabels(id);
      m_log.Write(where + " " + std::to_string(id) + (labels.empty() ? "" : " " + labels));
      wxPostEvent(mainFrame, wxCommandEvent(wxEVT_MENU, id));
      break;
    }
    case Action::Tool: return Tool(where, t.tools[step.target]);
    case Action::TreeNode: return TreeNode(step, where, *t.trees[step.target]);
    case Action::Page: {
      wxBookCtrlBase* book = t.books[step.target];
      const int page = PageOf(step, t);
      m_log.Write(where + " " + std::to_string(page) + " " + Quoted(book->GetPageText(page)));
      book->SetSelection(page);  // as a click: the page may refuse to be left
      break;
    }
    case Action::Edit: {
      wxTextCtrl* edit = t.edits[step.target];
      m_log.Write(where + Id(*edit) + " <- " + Quoted(TextTyped(*edit, step)) + HowTyped(step, EditCommit(step)));
      TypeInto(*edit, step);
      break;
    }
    case Action::GridCell: {
      wxGrid* grid = t.grids[step.target];
      const int row = step.variant % grid->GetNumberRows();
      const int column = (step.variant / 7) % grid->GetNumberCols();
      m_log.Write(where + Id(*grid) + Cell(row, column) + " <- " + Quoted(step.text) +
                  HowTyped(step, CommitOf(step.variant)));
      TypeIntoCell(*grid, row, column, step);
      break;
    }
    case Action::Retype: return Retype(step, where);
    case Action::Choice: return Choice(step, where, *t.choices[step.target]);
    case Action::Check: return Check(step, where, *t.checks[step.target]);
    case Action::Button: return Press(step, where, *t.buttons[step.target]);
    case Action::Ok: return Press(step, where, *t.ok);
    case Action::Cancel: return Press(step, where, *t.cancel);
    case Action::Apply: return Press(step, where, *t.apply);
    case Action::ListRow: return ListRow(step, where, *t.lists[step.target]);
    case Action::Escape:
    case Action::Return: {
      const bool keys = ByRealInput(step);
      m_log.Write(where + (keys ? " (keys)" : ""));
      if (!scene.front) break;
      if (keys) PressKeyByKeyboard(*scene.front, step.action == Action::Escape);
      else PressKeyIn(*scene.front, step.action == Action::Escape);
      break;
    }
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
      for (int pid : m_simulators) kill(pid, m_stopped ? SIGSTOP : SIGCONT);
      break;
    case Action::Extra: return RunExtra(where, scene.extras[step.target]);
    case Action::ContextMenu: return ContextMenu(step, where, *ContextTarget(t, step.target));
    case Action::PopupItem: return PerformInPopupMenu(step);
    case Action::Spin: return Spin(step, where, *t.spins[step.target]);
    case Action::Slide: return Slide(step, where, *t.sliders[step.target]);
    case Action::Date: return Picker(step, where, *t.dates[step.target]);
    case Action::Time: return Picker(step, where, *t.times[step.target]);
    case Action::OutsideDestroy: return DestroyChosenWindow(step.target, where, m_log, m_oracles);
  }
}

int Actions::TargetCount(Action action, const Scene& scene) const {
  const Targets& t = scene.targets;
  auto count = [](const auto& v) { return static_cast<int>(v.size()); };
  switch (action) {
    case Action::Menu: return count(scene.menu);
    case Action::Extra: return count(scene.extras);
    case Action::Tool: return count(t.tools);
    case Action::TreeNode: return count(t.trees);
    case Action::Page: return count(t.books);
    case Action::Edit: return count(t.edits);
    case Action::GridCell: return count(t.grids);
    case Action::Choice: return count(t.choices);
    case Action::Check: return count(t.checks);
    case Action::Button: return count(t.buttons);
    case Action::ListRow: return count(t.lists);
    case Action::ContextMenu: return ContextTargetCount(t);
    case Action::Spin: return count(t.spins);
    case Action::Slide: return count(t.sliders);
    case Action::Date: return count(t.dates);
    case Action::Time: return count(t.times);
    case Action::OutsideDestroy: return count(DestroyableWindows());
    case Action::Ok: return t.ok ? 1 : 0;
    case Action::Cancel: return t.cancel ? 1 : 0;
    case Action::Apply: return t.apply ? 1 : 0;
    case Action::Retype: return m_typed ? 1 : 0;
    default: return -1;
  }
}

std::string Actions::PathOf(Action action, int target, const Scene& scene) const {
  if (target < 0 || target >= TargetCount(action, scene)) return "";
  const Targets& t = scene.targets;
  const auto index = static_cast<std::size_t>(target);
  switch (action) {
    // Commands and the program's own steps are named by what they do.
    case Action::Menu: return MenuPath(scene.menu[index]);
    case Action::Extra: return "extra " + scene.extras[index];
    case Action::Tool: return ToolPath(t.tools[index]);
    case Action::TreeNode: return ControlPath(*t.trees[index]);
    case Action::Page: return ControlPath(*t.books[index]);
    case Action::Edit: return ControlPath(*t.edits[index]);
    case Action::GridCell: return ControlPath(*t.grids[index]);
    case Action::Choice: return ControlPath(*t.choices[index]);
    case Action::Check: return ControlPath(*t.checks[index]);
    case Action::Button: return ControlPath(*t.buttons[index]);
    case Action::ListRow: return ControlPath(*t.lists[index]);
    case Action::ContextMenu: return ControlPath(*ContextTarget(t, target));
    case Action::Spin: return ControlPath(*t.spins[index]);
    case Action::Slide: return ControlPath(*t.sliders[index]);
    case Action::Date: return ControlPath(*t.dates[index]);
    case Action::Time: return ControlPath(*t.times[index]);
    // A window of its own: by its identity.
    case Action::OutsideDestroy: return WindowIdentity(DestroyableWindows()[index]);
    case Action::Ok: return ControlPath(*t.ok);
    case Action::Cancel: return ControlPath(*t.cancel);
    case Action::Apply: return ControlPath(*t.apply);
    case Action::Retype: return ControlPath(*m_typed.get());
    default: return "";
  }
}

std::string Actions::TargetPath(const Step& step, const Scene& scene) const {
  return PathOf(step.action, step.action == Action::Retype ? 0 : step.target, scene);
}

std::string Actions::HowOf(const Step& step) const {
  const bool keys = ByRealInput(step);
  const char* way = WayInOf(step) == WayIn::Click ? "click" : WayInOf(step) == WayIn::Arrows ? "arrows" : "tab";
  switch (step.action) {
    case Action::Edit:
    case Action::Retype:
    case Action::GridCell: {
      const bool cell = step.action == Action::GridCell || dynamic_cast<wxGrid*>(m_typed.get());
      if (keys) {
        const Commit commit = cell ? CommitOf(step.variant) : EditCommit(step);
        return std::string("keys, ") + way + ", " + CommitName(commit);
      }
      // Sent as events: a field left, Return or nothing; a cell committed or left open.
      if (cell) return step.variant % 4 == 3 ? "events, left open" : "events, committed";
      return step.variant % 3 == 0 ? "events, tab" : step.variant % 3 == 1 ? "events, return" : "events, none";
    }
    case Action::Button:
    case Action::Ok:
    case Action::Cancel:
    case Action::Apply:
    case Action::Check: return keys ? "click in the middle" : "command";
    case Action::ContextMenu: return "right click";
    case Action::CloseWindow: return step.variant % 4 == 0 ? "forced" : "asked";
    default: return "";
  }
}

std::optional<int> Actions::TargetWithPath(Action action, const std::string& path, const Scene& scene) const {
  for (int target = 0, count = std::max(0, TargetCount(action, scene)); target < count; ++target)
    if (PathOf(action, target, scene) == path) return target;
  return std::nullopt;
}

void Actions::Tool(const std::string& where, const ToolButton& tool) {
  auto* aui = dynamic_cast<wxAuiToolBar*>(tool.bar);
  const wxRect rect = aui ? aui->GetToolRect(tool.id) : wxRect();
  // A docked bar's tool is clicked where it is drawn; one in the bar's
  // overflow, or on a frame's own toolbar, sends its command as a click does.
  const bool click = aui && !rect.IsEmpty() && aui->GetToolFits(tool.id);
  m_log.Write(where + " " + std::to_string(tool.id) + (click ? " (click)" : ""));
  if (click && ClickAt(*aui, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2))) return;
  wxCommandEvent command(wxEVT_MENU, tool.id);
  command.SetEventObject(tool.bar);
  wxPostEvent(tool.bar, command);
}

void Actions::Press(const Step& step, const std::string& where, wxButton& button) {
  const bool click = ByRealInput(step);
  m_pressed = &button;
  Remember(m_pressedButtons, button);
  m_shownAtPress.clear();
  for (wxWindow* top : wxTopLevelWindows)
    if (top->IsShown()) m_shownAtPress.push_back(top);
  if ((button.GetId() == wxID_APPLY || button.GetId() == wxID_OK) &&
      wxGetTopLevelParent(&button) == m_unapplied.get())
    m_unapplied = nullptr;
  m_log.Write(where + Id(button) + " " + Quoted(button.GetLabel()) + (click ? " (click)" : ""));
  if (click && ClickMiddle(button)) return;
  SendCommand(button, wxEVT_BUTTON);
}

void Actions::ContextMenu(const Step& step, const std::string& where, wxWindow& control) {
  // The point clicked: a node, a row or a cell, scrolled into view.
  wxWindow* window = &control;
  wxPoint at(control.GetClientSize().x / 2, control.GetClientSize().y / 2);
  std::string what;
  if (auto* tree = dynamic_cast<wxTreeCtrl*>(&control)) {
    const std::vector<wxTreeItemId> items = TreeItems(*tree);
    if (!items.empty()) {
      const wxTreeItemId item = items[step.variant % items.size()];
      tree->EnsureVisible(item);
      wxRect rect;
      if (tree->GetBoundingRect(item, rect, true)) at = wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
      what = " " + Quoted(tree->GetItemText(item));
    }
  } else if (auto* list = dynamic_cast<wxListCtrl*>(&control)) {
    const long row = step.variant % list->GetItemCount();
    list->EnsureVisible(row);
    wxRect rect;
    if (list->GetItemRect(row, rect)) at = wxPoint(rect.x + rect.width / 4, rect.y + rect.height / 2);
    what = " row " + std::to_string(row);
  } else if (auto* grid = dynamic_cast<wxGrid*>(&control)) {
    const int row = step.variant % grid->GetNumberRows();
    const int column = (step.variant / 7) % grid->GetNumberCols();
    m_log.Write(where + Id(control) + Cell(row, column));
    ClickCell(*grid, row, column, 3);
    return;
  }
  m_log.Write(where + Id(control) + what);
  ClickAt(*window, at, 3);
}

void Actions::Spin(const Step& step, const std::string& where, wxWindow& spin) {
  // Typed into a spin control's field now and then, else stepped with its keys.
  auto* field = dynamic_cast<wxSpinCtrl*>(&spin);
  if (field && step.variant % 3 == 0) {
    m_log.Write(where + Id(spin) + " <- " + Quoted(step.text) + " (keys)");
    FocusForKeys(*field);
    field->SetSelection(-1, -1);
    TypeText(step.text);
    PressKey(step.variant % 2 ? xkey::kTab : xkey::kReturn);
    return;
  }
  static const unsigned long kKeys[] = {xkey::kUp, xkey::kDown, xkey::kPageUp, xkey::kPageDown};
  const unsigned long key = kKeys[step.variant % 4];
  const int count = 1 + (step.variant / 4) % 6;
  m_log.Write(where + Id(spin) + " key " + std::to_string(key & 0xff) + " x" + std::to_string(count));
  PressKeysOn(spin, key, count);
}

void Actions::Slide(const Step& step, const std::string& where, wxWindow& slider) {
  if (step.variant % 4 == 0) {
    // A click somewhere along the slider.
    const wxSize size = slider.GetClientSize();
    const wxPoint at((step.variant / 4) % std::max(1, size.x), size.y / 2);
    m_log.Write(where + Id(slider) + " click at " + std::to_string(at.x));
    ClickAt(slider, at);
    return;
  }
  static const unsigned long kKeys[] = {xkey::kLeft, xkey::kRight, xkey::kPageUp,
                                        xkey::kPageDown, xkey::kHome, xkey::kEnd};
  const unsigned long key = kKeys[step.variant % 6];
  const int count = 1 + (step.variant / 6) % 5;
  m_log.Write(where + Id(slider) + " key " + std::to_string(key & 0xff) + " x" + std::to_string(count));
  PressKeysOn(slider, key, count);
}

void Actions::Picker(const Step& step, const std::string& where, wxWindow& picker) {
  // A date or time typed over the field, or its part at the cursor stepped
  // with the arrows; then the field left.
  FocusForKeys(picker);
  if (step.variant % 2 == 0) {
    m_log.Write(where + Id(picker) + " <- " + Quoted(step.text) + " (keys)");
    PressKey(xkey::kHome);
    PressKey(xkey::kEnd, true);
    TypeText(step.text);
  } else {
    static const unsigned long kKeys[] = {xkey::kUp, xkey::kDown, xkey::kRight, xkey::kLeft};
    const int count = 1 + (step.variant / 4) % 5;
    m_log.Write(where + Id(picker) + " key " + std::to_string(kKeys[step.variant % 4] & 0xff) + " x" +
                std::to_string(count));
    for (int i = 0; i < count; ++i) PressKey(kKeys[step.variant % 4]);
  }
  PressKey(step.variant % 3 ? xkey::kTab : xkey::kReturn);
}

void Actions::TreeNode(const Step& step, const std::string& where, wxTreeCtrl& tree) {
  const std::vector<wxTreeItemId> items = TreeItems(tree);
  if (items.empty()) return m_log.Write(where + " (empty)");
  const wxTreeItemId item = items[step.variant % items.size()];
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
  // The item decided for the step (one written by hand: the variant's).
  const int count = static_cast<int>(choice.GetCount());
  const int at = (step.item >= 0 ? step.item : step.variant) % count;
  Remember(m_pickedFields, choice);
  const bool byHand = ByRealInput(step);
  m_log.Write(where + Id(choice) + " " + std::to_string(at) + " " + Quoted(choice.GetString(at)) +
              (byHand ? " (focused)" : ""));
  if (m_oracles) m_oracles->Changing(choice);
  wxWeakRef<wxWindow> alive(&choice);
  // The click that opens a list takes the focus from the field left before:
  // that field is checked as it loses it (its box may come up here).
  if (byHand) FocusForKeys(choice);
  if (!alive) return;
  choice.SetSelection(at);
  const wxEventType type = dynamic_cast<wxComboBox*>(&choice)  ? wxEVT_COMBOBOX
                           : dynamic_cast<wxListBox*>(&choice) ? wxEVT_LISTBOX
                                                               : wxEVT_CHOICE;
  SendCommand(choice, type, at);
  if (alive && type == wxEVT_LISTBOX && step.variant % 5 == 0) SendCommand(choice, wxEVT_LISTBOX_DCLICK, at);
}

void Actions::Check(const Step& step, const std::string& where, wxWindow& box) {
  const bool click = ByRealInput(step);
  m_log.Write(where + Id(box) + " " + Quoted(box.GetLabel()) + (click ? " (click)" : ""));
  // A click is told to the oracles as it arrives.
  if (click && ClickMiddle(box)) return;
  if (m_oracles) m_oracles->Changing(box);
  if (auto* check = dynamic_cast<wxCheckBox*>(&box)) {
    check->SetValue(!check->GetValue());
    SendCommand(*check, wxEVT_CHECKBOX, check->GetValue());
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(&box)) {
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
  if (auto* grid = dynamic_cast<wxGrid*>(m_typed.get()); grid && (grid->GetNumberRows() == 0 || grid->GetNumberCols() == 0)) {
    m_log.Write(where + " cell" + Id(*grid) + " (no cells left)");
  } else if (grid) {
    const int row = m_typedRow < grid->GetNumberRows() ? m_typedRow : 0;
    const int column = m_typedColumn < grid->GetNumberCols() ? m_typedColumn : 0;
    const bool intoEditor = ByRealInput(step) && grid->IsCellEditControlShown();
    m_log.Write(where + " cell" + Id(*grid) + Cell(row, column) + " <- " + Quoted(step.text) +
                HowTyped(step, CommitOf(step.variant)) + (intoEditor ? " into the open editor" : ""));
    TypeIntoCell(*grid, row, column, step, true);
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(m_typed.get())) {
    m_log.Write(where + " edit" + Id(*edit) + " <- " + Quoted(TextTyped(*edit, step)) + HowTyped(step, EditCommit(step)));
    TypeInto(*edit, step);
  } else {
    m_log.Write(where + " (gone)");
  }
}

void Actions::Typing(wxWindow& control) {
  m_typed = &control;
  if (auto* edit = dynamic_cast<wxTextCtrl*>(&control)) Remember(m_typedFields, *FieldOf(*edit));
  if (wxWindow* top = wxGetTopLevelParent(&control); ApplyOf(top)) m_unapplied = top;
}

void Actions::TypeInto(wxTextCtrl& edit, const Step& step) {
  Typing(edit);
  const std::string& text = step.text;
  m_typedText = text;
  // Keys are told to the oracles as they arrive, each where it lands.
  if (ByRealInput(step)) {
    // The field left may show its box as the edit takes the focus, and the
    // walk's next step answers it inside the box's loop: a typing is ended
    // there only once its keys are on their way (it was judged by the
    // edit's text from before). Once the box is gone the focus may be back
    // in the field left, and the keys are not typed, as a user who met the
    // box looks again first.
    wxWeakRef<wxTextCtrl> alive(&edit);
    if (m_oracles) m_oracles->KeysSending();
    FocusForKeys(edit);
    if (!alive || wxWindow::FindFocus() != &edit) return;
    const WayIn way = WayInOf(step);
    // An address field's half the time: a whole dotted address typed from
    // its first box, judged as the field shows it whole.
    if (wxWindow* field = AddressFieldOf(edit); field && way != WayIn::Click) {
      wxTextCtrl& first = *AddressOctets(*field).front();
      const std::string address = AddressToType(step.variant / 2);
      const std::string before = AddressShown(*field);
      TypeCharactersOverClicked(first, address);
      m_keys = KeyTyping{field, 0, 0, before, EditCommit(step), address};
      return;
    }
    const std::string before = edit.GetValue().utf8_string();
    // A field's own text changed a little is changed at its end, as a user
    // who clicked into a name and appends to it, corrects or drops its end.
    const bool atTheEnd = way == WayIn::Click && TypesOverShown(step) && TypeCharactersAtTheEnd(edit, before, text);
    if (!atTheEnd && way == WayIn::Click) TypeCharactersOverClicked(edit, text);
    else if (!atTheEnd) TypeCharactersIntoEdit(edit, text);
    m_keys = KeyTyping{&edit, 0, 0, before, EditCommit(step), ""};
    return;
  }
  if (!m_oracles) return TypeIntoEdit(edit, text, step.variant);
  // The field takes the focus first (a box another field shows on losing it
  // is about that one); then its whole text goes in at once, as a paste.
  wxWeakRef<wxTextCtrl> alive(&edit);
  edit.SetFocus();
  if (!alive) return;
  m_oracles->Changing(edit);
  const std::string before = edit.GetValue().utf8_string();
  TypeIntoEdit(edit, text, step.variant, [this, &edit, &before](int, int, const std::string& entered, bool) {
    m_oracles->Committing(edit, 0, 0, before, entered);
  });
}

void Actions::TypeIntoCell(wxGrid& grid, int row, int column, const Step& step, bool retyped) {
  Typing(grid);
  m_typedRow = row;
  m_typedColumn = column;
  if (ByRealInput(step)) {
    // Typed again with an editor open (the grid opened it again after a
    // refusal, wherever that is): the keys go into it, as a user's do.
    // Half the cells are reached as a keyboard user does (arrows, Tab),
    // the edit begun by the first key typed, the others clicked first.
    const WayIn way = WayInOf(step);
    if (m_oracles) m_oracles->KeysSending();
    if (retyped && TypeCharactersIntoOpenEditor(grid, step.text))
      m_keys = KeyTyping{&grid, grid.GetGridCursorRow(), grid.GetGridCursorCol(), "", CommitOf(step.variant), ""};
    else if (way != WayIn::Click && TypeCharactersIntoCellByArrows(grid, row, column, step.text, way == WayIn::Tab))
      m_keys = KeyTyping{&grid, row, column, "", CommitOf(step.variant), ""};
    else if (TypeCharactersIntoCell(grid, row, column, step.text))
      m_keys = KeyTyping{&grid, row, column, "", CommitOf(step.variant), ""};
    return;
  }
  if (!m_oracles) return explore::TypeIntoCell(grid, row, column, step.text, step.variant);
  m_oracles->Changing(grid, row, column);
  // Until it is committed the cell holds what it held before the typing.
  explore::TypeIntoCell(grid, row, column, step.text, step.variant,
                        [this, &grid](int editRow, int editColumn, const std::string& entered, bool ownEditor) {
                          m_oracles->Committing(grid, editRow, editColumn,
                                                grid.GetCellValue(editRow, editColumn).utf8_string(), entered,
                                                ownEditor);
                        });
}

bool Actions::EndKeyTyping() {
  if (!m_keys) return false;
  const KeyTyping keys = std::move(*m_keys);
  m_keys.reset();
  wxWindow* control = keys.control.get();
  if (!control || control->IsBeingDeleted() || keys.commit == Commit::None) return false;
  // Judged where the typing is committed into the control as it shows it:
  // not an Escape, nor a control a box in front has taken the keys from
  // (they go to the box, as a user's typing ahead does). An arrow leaves a
  // cell, but commits nothing in an edit: there it moves the caret, or steps
  // the value of a field that counts (an address octet), which is no loss.
  int row = keys.row, column = keys.column;
  std::string entered;
  const bool commits = keys.commit != Commit::Escape && (keys.commit != Commit::Arrow || dynamic_cast<wxGrid*>(control));
  // An address typed from the first box is judged as typed: its boxes
  // read back whatever the field made of the keys.
  const bool typed = !keys.typed.empty() && (entered = keys.typed, true);
  if (m_oracles && commits && control->IsShownOnScreen() && control->IsEnabled() &&
      (typed || TextInWork(*control, row, column, entered))) {
    // A cell shows its text from before until its editor's text is taken.
    const std::string before =
        dynamic_cast<wxGrid*>(control) ? LostInputWatch::Shown(*control, row, column) : keys.before;
    m_oracles->Committing(*control, row, column, before, entered);
  }
  EndTypingByKeys(*control, row, column, keys.commit);
  return true;
}

void Actions::RunExtra(const std::string& where, const std::string& line) {
  m_log.Write(where + " " + line);
  const std::size_t blank = line.find(' ');
  auto it = m_commands.find(line.substr(0, blank));
  if (it != m_commands.end()) it->second(blank == std::string::npos ? "" : line.substr(blank + 1));
}

}  // namespace qrv::explore
