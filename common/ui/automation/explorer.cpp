/*
 * Drives the program's own windows with a seeded walk of user actions and reports hangs, failed
 * asserts and ownerless windows on stderr. A timer queues steps on the event loop; a step finds
 * the window in front, gathers what it offers, lets the walk choose one action and performs it,
 * logging its number first. Boxes of the toolkit that wx has no buttons for are answered through
 * GTK functions looked up at run time. A watch thread ends the process when the timer stops
 * beating. Once the last step is taken, further turns answer the boxes still up one by one and
 * then close the main window.
 */
#include "common/ui/automation/explorer.h"

#include <dlfcn.h>
#include <signal.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/splash.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "common/core/explore/explore_walk.h"
#include "common/core/explore/findings.h"
#include "common/ui/automation/script_runner.h"

namespace qrv {
namespace {

using explore::Action;

// The limit counts UTF-8 bytes, not characters: 50 bytes become the first 37 plus three dots, 40
// in all. Line breaks and tabs turn into blanks so that a log entry stays on one line.
std::string Quoted(const wxString& text) {
  std::string s = text.utf8_string();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return "'" + s + "'";
}

std::string Quoted(const std::string& text) { return Quoted(wxString::FromUTF8(text)); }

// A toolkit's own box or chooser: its buttons are no windows of ours; only
// its answer can be given (GTK's dialog response).
bool NativeBox(wxWindow* window) {
  return dynamic_cast<wxMessageDialog*>(window) || dynamic_cast<wxFileDialog*>(window) ||
         dynamic_cast<wxDirDialog*>(window);
}

// GTK's response ids: OK -5, Cancel -6, close -4, Yes -8, No -9.
void Respond(void* dialog, int response) {
  using Function = void (*)(void*, int);
  // Looked up once and kept; where the process has no such symbol the answer is silently dropped.
  static const auto respond = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
  if (respond && dialog) respond(dialog, response);
}

void AnswerNative(wxWindow* box, int response) { Respond(box->GetHandle(), response); }

// The toolkit's own calls, looked up in the toolkit the program runs on.
template <typename Function>
Function Gtk(const char* name) {
  // Yields null when the name is not loaded, so callers test the pointer before the call. Function
  // must match the C signature exactly, since nothing checks the cast.
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// A modal dialog of the toolkit's own that no wx window stands for (a print
// or page set-up dialog runs one in a loop of its own); nullptr without one.
void* ToolkitDialogUp() {
  // Has the layout of GLib's GList, whose nodes gtk_window_list_toplevels returns; the order of
  // the fields must stay as it is.
  struct List {
    void* data;
    List* next;
    List* prev;
  };
  static const auto toplevels = Gtk<List* (*)()>("gtk_window_list_toplevels");
  static const auto visible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
  static const auto modal = Gtk<int (*)(void*)>("gtk_window_get_modal");
  static const auto dialogType = Gtk<unsigned long (*)()>("gtk_dialog_get_type");
  static const auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto freeList = Gtk<void (*)(List*)>("g_list_free");
  // One missing function is enough to report no dialog, so the calls below need no checks of their
  // own.
  if (!toplevels || !visible || !modal || !dialogType || !isA || !freeList) return nullptr;
  void* found = nullptr;
  List* list = toplevels();
  for (List* item = list; item; item = item->next) {
    if (!visible(item->data) || !modal(item->data) || !isA(item->data, dialogType())) continue;
    bool ours = false;
    // A dialog that wx does know has its widget as the handle of a top-level window, and is left
    // to NativeBoxUp or LastModalDialog.
    for (wxWindow* top : wxTopLevelWindows) ours = ours || top->GetHandle() == item->data;
    if (!ours) found = item->data;
  }
  // Frees the list nodes only; the widgets belong to GTK, so the pointer found stays usable after
  // this.
  freeList(list);
  return found;
}

// The native box up now (a toolkit message box runs a loop of its own, so
// it is no wx modal dialog), nullptr without one.
wxWindow* NativeBoxUp() {
  for (wxWindow* top : wxTopLevelWindows) {
    // A message box without a handle is not running yet or no longer, and could not be sent a
    // response.
    if (!NativeBox(top) || !top->GetHandle() || top->IsBeingDeleted()) continue;
    // A chooser exists before it runs; a message box's widget only while it runs.
    if (dynamic_cast<wxMessageDialog*>(top) || static_cast<wxDialog*>(top)->IsModal()) return top;
  }
  return nullptr;
}

// Runs the handlers before it returns, including any modal loop they open. The control may
// therefore be destroyed by the time the call comes back.
void Send(wxWindow& control, wxEventType type, int selection = 0) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  event.SetInt(selection);
  control.GetEventHandler()->ProcessEvent(event);
}

// What the window in front offers, by kind.
struct Targets {
  // Plain pointers, good only for the step that collected them: TakeStep fills a new set each time
  // and hands it straight to Perform.
  std::vector<wxTextCtrl*> edits;
  std::vector<wxGrid*> grids;
  std::vector<wxControlWithItems*> choices;  // wxChoice, wxComboBox, wxListBox
  std::vector<wxWindow*> checks;             // check boxes, options, toggle buttons
  std::vector<wxButton*> buttons;
  std::vector<wxBookCtrlBase*> books;
  std::vector<wxTreeCtrl*> trees;
  std::vector<wxListCtrl*> lists;
  // The standard buttons are kept out of the list above because the walk has actions of their own
  // for them. Each is null when the window shows no usable one.
  wxButton* ok = nullptr;
  wxButton* cancel = nullptr;
  wxButton* apply = nullptr;
};

// Looks at the window itself and not at its parents; Collect covers those by never descending into
// an unusable one.
bool Usable(wxWindow* w) { return w->IsShown() && w->IsEnabled() && !w->IsBeingDeleted(); }

// Walks the children depth first and sorts them by kind. Controls with nothing to pick, such as an
// empty list or a grid without rows, are left out, which also keeps Perform from taking a
// remainder by zero.
void Collect(wxWindow* parent, Targets& t) {
  for (wxWindow* child : parent->GetChildren()) {
    // A child dialog or frame is a window in its own right and gets its turn through Front.
    if (child->IsTopLevel() || !Usable(child)) continue;
    if (auto* grid = dynamic_cast<wxGrid*>(child)) {
      if (grid->GetNumberRows() > 0 && grid->GetNumberCols() > 0) t.grids.push_back(grid);
      continue;  // its editors are its own
    }
    // Tested before wxChoice, from which wxGTK derives its combo box, and left without looking at
    // its inner parts.
    if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
      if (combo->GetCount() > 0) t.choices.push_back(combo);
      continue;
    }
    if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
      if (edit->IsEditable()) t.edits.push_back(edit);
    } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
      if (choice->GetCount() > 0) t.choices.push_back(choice);
    } else if (auto* list = dynamic_cast<wxListBox*>(child)) {
      if (list->GetCount() > 0) t.choices.push_back(list);
    } else if (dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
               dynamic_cast<wxToggleButton*>(child)) {
      t.checks.push_back(child);
    } else if (auto* button = dynamic_cast<wxButton*>(child)) {
      const int id = button->GetId();
      if (id == wxID_OK) t.ok = button;
      else if (id == wxID_CANCEL) t.cancel = button;
      else if (id == wxID_APPLY) t.apply = button;
      else t.buttons.push_back(button);
    } else if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
      // With a single page there is nothing to switch to.
      if (book->GetPageCount() > 1) t.books.push_back(book);
    } else if (auto* tree = dynamic_cast<wxTreeCtrl*>(child)) {
      if (tree->GetCount() > 0) t.trees.push_back(tree);
    } else if (auto* rows = dynamic_cast<wxListCtrl*>(child)) {
      if (rows->GetItemCount() > 0) t.lists.push_back(rows);
    }
    Collect(child, t);
  }
}

// The enabled commands of a menu bar, as its menus would offer them.
void CollectMenu(wxFrame& frame, wxMenu& menu, const std::vector<int>& skipped, std::vector<int>& out) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (item->GetSubMenu()) {
      // Submenus are flattened into the same list; the item that opens one is no command itself.
      CollectMenu(frame, *item->GetSubMenu(), skipped, out);
      continue;
    }
    const int id = item->GetId();
    if (std::find(skipped.begin(), skipped.end(), id) != skipped.end()) continue;
    // Asks the frame's update handlers now, as opening the menu would, so the answer fits the
    // present state of the program.
    wxUpdateUIEvent update(id);
    update.SetEventObject(&frame);
    frame.ProcessWindowEvent(update);
    // A command for which no handler set an enabled state counts as enabled.
    if (!update.GetSetEnabled() || update.GetEnabled()) out.push_back(id);
  }
}

// Lists the items of the whole tree, collapsed branches included, using a stack in place of
// recursion. Children come out last first: a root with A and B gives root, B, A. The order depends
// on the tree alone, so the same variant picks the same item again.
std::vector<wxTreeItemId> TreeItems(wxTreeCtrl& tree) {
  std::vector<wxTreeItemId> items;
  std::vector<wxTreeItemId> stack;
  if (tree.GetRootItem().IsOk()) stack.push_back(tree.GetRootItem());
  while (!stack.empty()) {
    const wxTreeItemId item = stack.back();
    stack.pop_back();
    // A hidden root cannot be selected by a user; it is still walked for its children.
    if (!(tree.HasFlag(wxTR_HIDE_ROOT) && item == tree.GetRootItem())) items.push_back(item);
    wxTreeItemIdValue cookie;
    for (auto c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie)) stack.push_back(c);
  }
  return items;
}

// Created once by ExploreCommand and never deleted, because the detached watch thread and the
// queued steps hold its address. Apart from Watch, its methods run on the GUI thread.
class Explorer : public wxTimer {
 public:
  // Both step numbers are inclusive: first 5 and last 7 take steps 5, 6 and 7. The commands are
  // kept by reference and must outlive this object, while program and simulators are its own.
  Explorer(const ScriptHook::Commands& commands, ExploreProgram program, std::uint64_t seed, int first, int last,
           std::vector<int> simulators)
      : m_commands(commands), m_program(std::move(program)), m_walk(seed), m_step(first), m_last(last),
        m_simulators(std::move(simulators)) {
    const char* hang = std::getenv("QRV_EXPLORE_HANG_SECONDS");
    // An unset, unreadable, zero or negative value leaves the limit at 10 seconds.
    m_hangSeconds = hang && std::atoi(hang) > 0 ? std::atoi(hang) : 10;
    // Must come before the watch thread starts, which would otherwise measure from a beat of zero
    // and could report a hang at once.
    Beat();
    // The walk ends with the main window; what follows is the program's end.
    m_main = wxTheApp->GetTopWindow();
    if (wxWindow* main = wxTheApp->GetTopWindow())
      main->Bind(wxEVT_DESTROY, [this, main](wxWindowDestroyEvent& event) {
        // Skipped so that the window's other destroy handlers still run.
        event.Skip();
        // Destroy events of child windows travel up to the main window too, hence the check of
        // whose event it is.
        if (event.GetEventObject() == main) m_ended = true;
      });
    std::thread([this] { Watch(); }).detach();
    // Failed asserts go to stderr instead of wx's assert dialog, which would put a box of its own
    // in the walk's way.
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
      std::fprintf(stderr, "assert %s:%d %s %s\n", file.utf8_str().data(), line, cond.utf8_str().data(),
                   msg.utf8_str().data());
    });
    // Comes last, when all that Notify uses is set up.
    Start(kTickMs);
  }

  // Ticks inside modal loops too, so an open dialog does not count as a hang. Owners are checked
  // on each tick, steps are taken less often.
  void Notify() override {
    Beat();
    CheckOwners();
    // At most one step waits in the queue, however many ticks pass before the event loop gets to
    // it.
    if (m_queued) return;
    const auto now = std::chrono::steady_clock::now();
    // With ticks every 50 ms and a gap of at least 120 ms, a step comes about every third tick,
    // near 150 ms.
    if (now - m_lastStepAt < std::chrono::milliseconds(kStepMs)) return;
    m_lastStepAt = now;
    m_queued = true;
    // From the event queue: a step that opens a modal loop runs it there,
    // and this timer, which does not fire inside its own handler, goes on
    // ticking inside it.
    wxTheApp->CallAfter([this] {
      // Cleared before the step, not after it: a step that opens a modal dialog returns only when
      // the dialog closes, and the steps that answer the dialog have to be queued meanwhile.
      m_queued = false;
      // The step count no longer moves once it has passed the last step, so later turns all come
      // to Finish.
      if (m_step > m_last) Finish();
      else TakeStep();
    });
  }

 private:
  static constexpr int kTickMs = 50;
  static constexpr int kStepMs = 120;

  // Uses the steady clock, as Watch does, so a change of the system time cannot look like a hang.
  void Beat() {
    m_beat = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch()).count();
  }

  // A thread of its own: the event loop's timer beats, or the program hangs.
  void Watch() {
    for (;;) {
      // Polling twice a second means a hang is noticed up to about half a second after the limit
      // has passed.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch()).count();
      // Once the main window is destroyed a silent timer is expected, and no hang is reported any
      // more.
      if (!m_ended && now - m_beat.load() > m_hangSeconds * 1000LL) {
        // Perform counts a step before it acts, so one less than the next number is the step that
        // was under way or done last.
        std::fprintf(stderr, "%shang: the event loop not served for %d s after step %d\n", explore::kFindingMark,
                     m_hangSeconds, m_step - 1);
        // Leaves without destructors or exit handlers, which could wait for the very thread that
        // hangs. The exit code tells this end from others.
        std::_Exit(98);
      }
    }
  }

  // Every window but the main one belongs to another: a box without an
  // owner may open behind the main window, and outlives the window it was for.
  void CheckOwners() {
    // The application stops naming the main window its top window once it
    // is closed (scheduled for destruction) while a box is still up.
    wxWindow* main = wxTheApp->GetTopWindow();
    for (wxWindow* top : wxTopLevelWindows) {
      // The main window is excused both as the present top window and as the one remembered from
      // the start, since the two differ while it is closing under a box. Splash screens have no
      // owner by design.
      if (top == main || top == m_main.get() || !top->IsShown() || top->IsBeingDeleted() ||
          wxTheApp->IsScheduledForDestruction(top) || dynamic_cast<wxSplashScreen*>(top))
        continue;
      wxWindow* owner = top->GetParent();
      // The parent may be a mere panel, so the frame or dialog around it must be staying as well.
      const bool owned = owner && !owner->IsBeingDeleted() && wxGetTopLevelParent(owner) &&
                         !wxGetTopLevelParent(owner)->IsBeingDeleted();
      if (owned) continue;
      const std::string key = top->GetLabel().utf8_string() + "|" + std::to_string(top->GetId());
      // The check runs on every tick; remembering the window last reported keeps one that stays up
      // from filling the log.
      if (m_reportedOwnerless == key) continue;
      m_reportedOwnerless = key;
      std::string message;
      if (auto* box = dynamic_cast<wxMessageDialogBase*>(top)) message = " saying " + Quoted(box->GetMessage());
      std::fprintf(stderr, "%swindow %s (%s, id %d)%s %s\n", explore::kFindingMark, Quoted(top->GetLabel()).c_str(),
                   wxString(top->GetClassInfo()->GetClassName()).utf8_str().data(), top->GetId(), message.c_str(),
                   owner ? "whose owner is being destroyed" : "without an owner");
    }
  }

  // The window in front: a native box, the modal dialog up last, a shown
  // window of the program's own, or the main window.
  wxWindow* Front(bool& modal) {
    modal = true;
    // Goes before the wx dialogs: a native box runs its own loop, perhaps on top of a modal
    // dialog, and has to be answered first.
    if (wxWindow* box = NativeBoxUp()) return box;
    if (wxDialog* dialog = LastModalDialog()) return dialog;
    modal = false;
    wxWindow* main = wxTheApp->GetTopWindow();
    wxWindow* active = wxGetTopLevelParent(wxWindow::FindFocus());
    std::vector<wxWindow*> others;
    for (wxWindow* top : wxTopLevelWindows)
      if (top != main && top->IsShown() && !top->IsBeingDeleted() && !dynamic_cast<wxSplashScreen*>(top))
        others.push_back(top);
    // A window that holds the keyboard focus stays in front, so work begun in it goes on.
    if (active && active != main && std::find(others.begin(), others.end(), active) != others.end()) return active;
    // A window of the program's own besides the main one: in front two
    // steps in three, as a user goes back and forth between them.
    if (!others.empty() && (!main || !main->IsEnabled() || m_step % 3 != 0)) return others.back();
    return main;
  }

  // Takes exactly one numbered step. The order matters: a toolkit dialog first, then a native box,
  // and only then the controls of a wx window.
  void TakeStep() {
    // A dialog of the toolkit's own holds every window of the program: it
    // is answered (Cancel or its close box) before anything else.
    if (void* dialog = ToolkitDialogUp()) {
      // The step number decides instead of the walk: odd steps close the dialog, even ones cancel
      // it.
      const bool close = m_step % 2 == 1;
      LogAt(m_step++, std::string("toolkit dialog: ") + (close ? "close" : "cancel"));
      Respond(dialog, close ? -4 : -6);
      return;
    }
    bool modal = false;
    wxWindow* front = Front(modal);
    auto* mainFrame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    std::vector<explore::Offer> offers;
    const bool simulators = !m_simulators.empty();
    // An offer's number is how many targets the action has, with 0 for none. Stop and start
    // exclude each other through m_stopped.
    offers.push_back({Action::SimulatorStop, simulators && !m_stopped ? 1 : 0});
    offers.push_back({Action::SimulatorStart, simulators && m_stopped ? 1 : 0});
    // A disabled main frame is taken as a sign of a box above it even when Front found no modal
    // one.
    const bool boxUp = modal || (mainFrame && !mainFrame->IsEnabled());
    offers.push_back({Action::CloseMain, mainFrame && !(boxUp && explore::Avoided("close-main-under-box")) ? 1 : 0});
    if (!front) {
      // With no window at all a default step still goes through Perform, so the number advances
      // and the walk reaches its end.
      Perform(explore::Step{}, nullptr, {}, {}, {});
      return;
    }
    if (NativeBox(front)) {
      // A native box has no controls to collect, only answers, each offered once. Closing the main
      // window and the simulator actions remain on offer beside them.
      for (Action a : {Action::Ok, Action::Cancel, Action::Escape, Action::Return, Action::CloseWindow})
        offers.push_back({a, 1});
      const explore::Step step = m_walk.Choose(m_step, offers);
      PerformNative(step, front);
      return;
    }
    Targets t;
    Collect(front, t);
    std::vector<int> menu, tools;
    // Menu commands, tools and extras belong to the main frame and are offered only while it is in
    // front and enabled, as for a user.
    const bool onMain = front == mainFrame;
    if (onMain && mainFrame->IsEnabled()) {
      if (wxMenuBar* bar = mainFrame->GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) CollectMenu(*mainFrame, *bar->GetMenu(i), m_program.skippedCommands, menu);
      if (wxToolBar* bar = mainFrame->GetToolBar())
        for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
          const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
          // Separators and embedded controls in the toolbar are no buttons and have no command to
          // send.
          if (tool && tool->IsButton() && tool->IsEnabled() &&
              std::find(m_program.skippedCommands.begin(), m_program.skippedCommands.end(), tool->GetId()) ==
                  m_program.skippedCommands.end())
            tools.push_back(tool->GetId());
        }
    }
    std::vector<std::string> extras;
    // Asked anew at each such step, so the program can offer what suits its present state.
    if (onMain && mainFrame->IsEnabled() && m_program.extras) extras = m_program.extras();
    // Only what the window in front holds can be typed into again.
    const bool retype = m_typed.get() != nullptr && m_typed->IsShownOnScreen() && m_typed->IsEnabled() &&
                        wxGetTopLevelParent(m_typed.get()) == front;
    auto count = [](const auto& v) { return static_cast<int>(v.size()); };
    offers.insert(offers.end(), {{Action::Menu, count(menu)},
                                 {Action::Tool, count(tools)},
                                 {Action::TreeNode, count(t.trees)},
                                 {Action::Page, count(t.books)},
                                 {Action::Edit, count(t.edits)},
                                 {Action::GridCell, count(t.grids)},
                                 {Action::Retype, retype ? 1 : 0},
                                 {Action::Choice, count(t.choices)},
                                 {Action::Check, count(t.checks)},
                                 {Action::Button, count(t.buttons)},
                                 {Action::ListRow, count(t.lists)},
                                 {Action::Ok, t.ok ? 1 : 0},
                                 {Action::Cancel, t.cancel ? 1 : 0},
                                 {Action::Apply, t.apply ? 1 : 0},
                                 // Keys pressed in a box or dialog; on the main window they rarely do anything.
                                 {Action::Escape, onMain ? 0 : 1},
                                 {Action::Return, onMain ? 0 : 1},
                                 {Action::CloseWindow, onMain ? 0 : 1},
                                 {Action::Extra, count(extras)}});
    const explore::Step step = m_walk.Choose(m_step, offers);
    // Follows at once, without a return to the event loop, since step.target is an index into the
    // lists just built.
    Perform(step, front, t, menu, tools, extras);
  }

  std::string Where(wxWindow* front) const {
    if (!front) return "(no window)";
    if (front == wxTheApp->GetTopWindow()) return "main";
    auto* top = dynamic_cast<wxTopLevelWindow*>(front);
    return "window " + Quoted(top ? top->GetTitle() : front->GetLabel());
  }

  // Turns the walk's action into a GTK response. Message boxes may have either pair of buttons, so
  // the variant decides: Ok with variant 3 answers Yes (-8), with variant 2 OK (-5). File and
  // directory choosers get only OK, Cancel or close.
  void PerformNative(const explore::Step& step, wxWindow* box) {
    const std::string where = "box " + Quoted(dynamic_cast<wxTopLevelWindow*>(box)->GetTitle());
    int response = -6;
    switch (step.action) {
      case Action::Ok: response = dynamic_cast<wxMessageDialog*>(box) && step.variant % 2 ? -8 : -5; break;
      case Action::Return: response = -5; break;
      case Action::Cancel: response = dynamic_cast<wxMessageDialog*>(box) && step.variant % 2 ? -9 : -6; break;
      case Action::Escape:
      case Action::CloseWindow: response = -4; break;
      default: break;
    }
    // These three do not answer the box. Perform takes the step number for them, so it must not be
    // taken here as well.
    if (step.action == Action::CloseMain || step.action == Action::SimulatorStop || step.action == Action::SimulatorStart) {
      Perform(step, box, {}, {}, {}, {});
      return;
    }
    LogAt(m_step++, where + ": " + explore::ActionName(step.action) + " (response " + std::to_string(response) + ")");
    AnswerNative(box, response);
  }

  // Each target is an index into the list of its kind, and the variant is folded into range by a
  // remainder. The lists must be those the step was chosen from.
  void Perform(const explore::Step& step, wxWindow* front, const Targets& t, const std::vector<int>& menu,
               const std::vector<int>& tools, const std::vector<std::string>& extras = {}) {
    // Built before the action, which may destroy the front window.
    const std::string where = Where(front) + ": " + explore::ActionName(step.action);
    auto* mainFrame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    // Taken before anything runs: a handler may open a modal loop in which further steps are
    // taken, and those need the numbers after this one.
    const int n = m_step++;
    switch (step.action) {
      case Action::Menu:
      case Action::Tool: {
        const int id = step.action == Action::Menu ? menu[step.target] : tools[step.target];
        LogAt(n, where + " " + std::to_string(id));
        // Posted, not processed here, so the command runs from the event queue after this step has
        // returned.
        wxPostEvent(mainFrame, wxCommandEvent(wxEVT_MENU, id));
        break;
      }
      case Action::TreeNode: {
        wxTreeCtrl* tree = t.trees[step.target];
        const std::vector<wxTreeItemId> items = TreeItems(*tree);
        if (items.empty()) return LogAt(n, where + " (empty)");
        // One variant settles both item and treatment: variant 5 among 3 items takes index 2, and
        // 5 % 4 = 1 toggles it if it has children.
        const wxTreeItemId item = items[step.variant % items.size()];
        const int how = step.variant % 4;
        LogAt(n, where + " " + Quoted(tree->GetItemText(item)) + (how == 0 ? " opened" : how == 1 ? " toggled" : " selected"));
        tree->SelectItem(item);
        if (how == 1 && tree->ItemHasChildren(item)) tree->Toggle(item);
        if (how == 0) {
          // Selecting an item does not activate it; the event of a double click or Return is sent
          // by hand.
          wxTreeEvent open(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
          tree->GetEventHandler()->ProcessEvent(open);
        }
        break;
      }
      case Action::Page: {
        wxBookCtrlBase* book = t.books[step.target];
        const int page = step.variant % static_cast<int>(book->GetPageCount());
        LogAt(n, where + " " + std::to_string(page) + " " + Quoted(book->GetPageText(page)));
        book->SetSelection(page);  // as a click: the page may refuse to be left
        break;
      }
      case Action::Edit: {
        wxTextCtrl* edit = t.edits[step.target];
        LogAt(n, where + " #" + std::to_string(edit->GetId()) + " <- " + Quoted(step.text));
        TypeInto(edit, step.text, step.variant);
        break;
      }
      case Action::GridCell: {
        wxGrid* grid = t.grids[step.target];
        const int row = step.variant % grid->GetNumberRows();
        // Dividing by 7 first keeps the column from moving in step with the row. Variant 23 in a
        // grid of 5 rows and 4 columns gives row 3 and, from 23 / 7 = 3, column 3.
        const int column = (step.variant / 7) % grid->GetNumberCols();
        LogAt(n, where + " #" + std::to_string(grid->GetId()) + " (" + std::to_string(row) + "," +
                     std::to_string(column) + ") <- " + Quoted(step.text));
        TypeIntoCell(grid, row, column, step.text, step.variant);
        break;
      }
      case Action::Retype: {
        if (auto* grid = dynamic_cast<wxGrid*>(m_typed.get())) {
          // The grid may have lost rows or columns since it was last typed into; an index now out
          // of range falls back to 0.
          const int row = m_typedRow < grid->GetNumberRows() ? m_typedRow : 0;
          const int column = m_typedColumn < grid->GetNumberCols() ? m_typedColumn : 0;
          LogAt(n, where + " cell #" + std::to_string(grid->GetId()) + " (" + std::to_string(row) + "," +
                       std::to_string(column) + ") <- " + Quoted(step.text));
          TypeIntoCell(grid, row, column, step.text, step.variant);
        } else if (auto* edit = dynamic_cast<wxTextCtrl*>(m_typed.get())) {
          LogAt(n, where + " edit #" + std::to_string(edit->GetId()) + " <- " + Quoted(step.text));
          TypeInto(edit, step.text, step.variant);
        } else {
          LogAt(n, where + " (gone)");
        }
        break;
      }
      case Action::Choice: {
        wxControlWithItems* choice = t.choices[step.target];
        const int at = step.variant % static_cast<int>(choice->GetCount());
        LogAt(n, where + " #" + std::to_string(choice->GetId()) + " " + std::to_string(at) + " " +
                     Quoted(choice->GetString(at)));
        // Setting the selection in code sends no command event, so the one fitting the kind of
        // control follows by hand.
        choice->SetSelection(at);
        const wxEventType type = dynamic_cast<wxComboBox*>(choice)  ? wxEVT_COMBOBOX
                                 : dynamic_cast<wxListBox*>(choice) ? wxEVT_LISTBOX
                                                                    : wxEVT_CHOICE;
        Send(*choice, type, at);
        // A list box is also double-clicked when the variant is a multiple of 5.
        if (type == wxEVT_LISTBOX && step.variant % 5 == 0) Send(*choice, wxEVT_LISTBOX_DCLICK, at);
        break;
      }
      case Action::Check: {
        wxWindow* box = t.checks[step.target];
        LogAt(n, where + " #" + std::to_string(box->GetId()) + " " + Quoted(box->GetLabel()));
        if (auto* check = dynamic_cast<wxCheckBox*>(box)) {
          // SetValue changes the box without telling the program; the event sent after it carries
          // the new state.
          check->SetValue(!check->GetValue());
          Send(*check, wxEVT_CHECKBOX, check->GetValue());
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(box)) {
          // An option can only be switched on by a click, so it is set rather than flipped.
          radio->SetValue(true);
          Send(*radio, wxEVT_RADIOBUTTON, 1);
        } else if (auto* toggle = dynamic_cast<wxToggleButton*>(box)) {
          toggle->SetValue(!toggle->GetValue());
          Send(*toggle, wxEVT_TOGGLEBUTTON, toggle->GetValue());
        }
        break;
      }
      case Action::Button:
      case Action::Ok:
      case Action::Cancel:
      case Action::Apply: {
        wxButton* button = step.action == Action::Button ? t.buttons[step.target]
                           : step.action == Action::Ok   ? t.ok
                           : step.action == Action::Cancel ? t.cancel
                                                           : t.apply;
        LogAt(n, where + " #" + std::to_string(button->GetId()) + " " + Quoted(button->GetLabel()));
        Send(*button, wxEVT_BUTTON);
        break;
      }
      case Action::ListRow: {
        wxListCtrl* list = t.lists[step.target];
        const long row = step.variant % list->GetItemCount();
        // Variants divisible by 3 activate the row as well as select it.
        const bool open = step.variant % 3 == 0;
        LogAt(n, where + " #" + std::to_string(list->GetId()) + " " + std::to_string(row) + (open ? " opened" : " selected"));
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        if (open) {
          wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
          activate.SetEventObject(list);
          activate.SetIndex(row);
          list->GetEventHandler()->ProcessEvent(activate);
        }
        break;
      }
      case Action::Escape:
      case Action::Return: {
        LogAt(n, where);
        if (!front) break;
        const bool escape = step.action == Action::Escape;
        wxWindow* focus = wxWindow::FindFocus();
        // The key goes to the focused control only if that lies in the front window; otherwise the
        // window itself gets it.
        wxWindow* target = focus && wxGetTopLevelParent(focus) == front ? focus : front;
        // The hook event travels from the control up to its dialog, where wx handles Escape.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = escape ? WXK_ESCAPE : WXK_RETURN;
        key.SetEventObject(target);
        // The key may close and destroy the window; the weak reference turns null then, and the
        // default button is not looked up.
        wxWeakRef<wxWindow> alive(front);
        const bool handled = target->GetEventHandler()->ProcessEvent(key);
        // GTK presses a dialog's default button on Return itself.
        if (!escape && !handled && alive) {
          auto* top = dynamic_cast<wxTopLevelWindow*>(front);
          if (auto* button = top ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr)
            if (Usable(button)) Send(*button, wxEVT_BUTTON);
        }
        break;
      }
      case Action::CloseWindow:
        LogAt(n, where);
        // Every fourth variant forces the close, which the window then cannot veto; the others let
        // it refuse or ask.
        if (front) front->Close(step.variant % 4 == 0);
        break;
      case Action::CloseMain: {
        const bool force = step.variant % 2 == 0;
        LogAt(n, where + (force ? " forced" : ""));
        if (mainFrame) mainFrame->Close(force);
        break;
      }
      case Action::SimulatorStop:
      case Action::SimulatorStart: {
        // Remembered so that the next step offers the opposite action.
        m_stopped = step.action == Action::SimulatorStop;
        LogAt(n, where);
        // SIGSTOP freezes a process without ending it, so its connections go quiet rather than
        // close; SIGCONT lets it run on.
        for (int pid : m_simulators) kill(pid, m_stopped ? SIGSTOP : SIGCONT);
        break;
      }
      case Action::Extra: {
        const std::string& line = extras[step.target];
        LogAt(n, where + " " + line);
        // The first blank parts the command from its argument: "load a b" calls load with "a b". A
        // line without a blank passes an empty argument, and an unknown name is logged but runs
        // nothing.
        const std::size_t blank = line.find(' ');
        auto it = m_commands.find(line.substr(0, blank));
        if (it != m_commands.end()) it->second(blank == std::string::npos ? "" : line.substr(blank + 1));
        break;
      }
    }
  }

  // Called before the action in each case, so that after a crash or hang the last line names the
  // step responsible.
  void LogAt(int n, const std::string& what) {
    std::fprintf(stderr, "%s%d: %s\n", explore::kStepMark, n, what.c_str());
  }

  void TypeInto(wxTextCtrl* edit, const std::string& text, int variant) {
    // Remembered for Retype, which types into the same field again while it is still there.
    m_typed = edit;
    edit->SetFocus();
    edit->SetValue(wxString::FromUTF8(text));  // sends the change as typing does
    // Now and then the field is left, or Return pressed in it.
    wxWeakRef<wxTextCtrl> alive(edit);
    // Variants 0, 3 and 6 leave the field, 1 and 4 press Return if the field handles it, and 2 and
    // 5 do neither.
    if (variant % 3 == 0 && alive) {
      // Only the event is sent; the real keyboard focus stays in the field.
      wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
      leave.SetEventObject(edit);
      edit->GetEventHandler()->ProcessEvent(leave);
    } else if (variant % 3 == 1 && alive && edit->HasFlag(wxTE_PROCESS_ENTER)) {
      Send(*edit, wxEVT_TEXT_ENTER);
    }
  }

  // Goes the way a user does: click, open the editor, fill it in, commit. Handlers run between
  // these stages and may destroy the grid or close the editor, so both are checked again after
  // each.
  void TypeIntoCell(wxGrid* grid, int row, int column, const std::string& text, int variant) {
    m_typed = grid;
    m_typedRow = row;
    m_typedColumn = column;
    wxWeakRef<wxGrid> alive(grid);
    // A click on the cell first: a grid of ours opens its editor or list on it.
    wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, column);
    grid->GetEventHandler()->ProcessEvent(click);
    if (!alive) return;
    if (!grid->IsCellEditControlEnabled()) {
      // The editor opens at the grid cursor, so the cursor has to reach the cell first.
      grid->SetGridCursor(row, column);
      if (!alive || !grid->CanEnableCellControl()) return;
      grid->EnableCellEditControl();
    }
    if (!alive || !grid->IsCellEditControlEnabled()) return;
    // Read back from the grid, since a handler may have put the cursor elsewhere than the cell
    // asked for.
    const int editRow = grid->GetGridCursorRow(), editColumn = grid->GetGridCursorCol();
    wxGridCellEditor* editor = grid->GetCellEditor(editRow, editColumn);
    wxControl* control = editor ? editor->GetControl() : nullptr;
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
      // Odd variants pick an entry from the list, even ones type the text, which need not be in
      // the list.
      if (variant % 2 && combo->GetCount() > 0) combo->SetSelection(variant % combo->GetCount());
      else combo->SetValue(wxString::FromUTF8(text));
    } else if (auto* choice = dynamic_cast<wxChoice*>(control)) {
      if (choice->GetCount() > 0) choice->SetSelection(variant % choice->GetCount());
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
      edit->ChangeValue(wxString::FromUTF8(text));
    }
    // GetCellEditor added a reference for the caller; without this release the editor would leak.
    if (editor) editor->DecRef();
    // Committed as leaving the cell does, or now and then left open.
    if (alive && variant % 4 != 3 && grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
  }

  // After the last step: every box answered (No where it asks to save,
  // else Cancel), then the main window closed.
  void Finish() {
    // Runs again on each turn after the last step, but prints the end mark only once. Stopped
    // simulators are continued here so that none is left frozen.
    if (!m_finishing) {
      m_finishing = true;
      std::fprintf(stderr, "%s after step %d\n", explore::kDoneMark, m_step - 1);
      for (int pid : m_simulators) kill(pid, SIGCONT);
    }
    // Each turn answers one box and returns, as its modal loop must unwind before the window below
    // can be dealt with.
    if (void* dialog = ToolkitDialogUp()) {
      Respond(dialog, -6);
      return;
    }
    if (wxWindow* box = NativeBoxUp()) {
      AnswerNative(box, dynamic_cast<wxMessageDialog*>(box) ? -9 : -6);
      return;
    }
    if (wxDialog* dialog = LastModalDialog()) {
      for (int id : {wxID_NO, wxID_CANCEL, wxID_OK}) {
        if (auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id)); button && Usable(button)) {
          // The handler may have destroyed the dialog, so nothing touches it after this.
          Send(*button, wxEVT_BUTTON);
          return;
        }
      }
      // A dialog without a usable button of these three is ended directly.
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    // Forced, so the window cannot veto it; one already being destroyed is left alone.
    if (wxWindow* main = wxTheApp->GetTopWindow(); main && !main->IsBeingDeleted()) main->Close(true);
  }

  // Refers to the caller's table, so commands added later are found as well.
  const ScriptHook::Commands& m_commands;
  ExploreProgram m_program;
  explore::Walk m_walk;
  // Number of the next step, counted up as a step begins.
  int m_step;
  int m_last;
  std::vector<int> m_simulators;
  bool m_stopped = false;
  bool m_queued = false;
  bool m_finishing = false;
  int m_hangSeconds = 10;
  // This and m_ended are atomic because the watch thread reads what the GUI thread writes.
  std::atomic<long long> m_beat{0};
  std::atomic<bool> m_ended{false};
  std::chrono::steady_clock::time_point m_lastStepAt{};
  std::string m_reportedOwnerless;
  // Turns null by itself when the control is destroyed, which ends the offer to retype.
  wxWeakRef<wxWindow> m_typed;
  wxWeakRef<wxWindow> m_main;  // the main window at the walk's start
  int m_typedRow = 0;
  int m_typedColumn = 0;
};

}  // namespace

// The returned command copies program but refers to commands, which must outlive both it and the
// explorer it starts.
ScriptHook::Command ExploreCommand(const ScriptHook::Commands& commands, ExploreProgram program) {
  return [&commands, program](const std::string& rest) {
    std::istringstream words(rest);
    std::uint64_t seed = 0;
    int first = 0, last = 0;
    // "7 1 200 4321 4322" means seed 7, steps 1 to 200 and two simulator processes. Numbers left
    // out stay 0.
    words >> seed >> first >> last;
    std::vector<int> simulators;
    // Stops at the end of the text or at the first word that is not a number.
    for (int pid; words >> pid;) simulators.push_back(pid);
    // Lives as long as the process: its watch thread looks at it to the end.
    new Explorer(commands, program, seed, first, last, std::move(simulators));
  };
}

}  // namespace qrv
