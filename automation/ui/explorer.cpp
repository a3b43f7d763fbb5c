#include "automation/ui/explorer.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/splash.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "automation/core/dialog_stay.h"
#include "automation/core/explore_walk.h"
#include "automation/core/findings.h"
#include "automation/ui/explore_actions.h"
#include "automation/ui/explore_file_chooser.h"
#include "automation/ui/explore_input.h"
#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_main_window.h"
#include "automation/ui/explore_oracles.h"
#include "automation/ui/explore_outside_destroy.h"
#include "automation/ui/explore_owner_check.h"
#include "automation/ui/explore_toolkit_dialogs.h"
#include "automation/ui/explore_watchdog.h"
#include "automation/ui/explore_windowless_loop.h"
#include "automation/ui/explore_x_input.h"
#include "automation/ui/script_runner.h"
#include "common/ui/lost_window_guard.h"

namespace qrv {
namespace {

using explore::Action;

// The walk's pace: a timer tick, and a step at most every kStepMs. A
// toolkit assertion is written by the program's own handler
// (common/ui/toolkit_asserts.h) and read back as a finding.
class Explorer : public wxTimer {
 public:
  Explorer(const ScriptHook::Commands& commands, ExploreProgram program, std::uint64_t seed, int first, int last,
           std::vector<int> simulators)
      : m_program(std::move(program)), m_walk(seed), m_last(last), m_log(first),
        m_actions(commands, m_log, std::move(simulators)), m_watchdog(m_log, explore::HangSecondsFromEnvironment()),
        // The program closes within three hang limits after the last step.
        m_oracles(m_log, wxTheApp->GetTopWindow(), 3 * explore::HangSecondsFromEnvironment()),
        m_windowless(m_log) {
    m_actions.Watch(m_oracles);
    if (m_program.savedDifference) m_oracles.JudgeSavesWith(m_program.savedDifference);
    // The walk ends with the main window; what follows is the program's end.
    m_main = wxTheApp->GetTopWindow();
    explore::RememberMainWindow(m_main.get());
    if (wxWindow* main = wxTheApp->GetTopWindow())
      main->Bind(wxEVT_DESTROY, [this, main](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == main) m_watchdog.Stop();
      });
    Start(kTickMs);
  }

  void Notify() override {
    m_owners.Check(m_main.get());
    m_windowless.Check();
    if (m_queued) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastStepAt < std::chrono::milliseconds(kStepMs)) return;
    m_lastStepAt = now;
    m_queued = true;
    // From the event queue: a step that opens a modal loop runs it there,
    // and this timer, which does not fire inside its own handler, goes on
    // ticking inside it.
    wxTheApp->CallAfter([this] { Tick(); });
  }

 private:
  static constexpr int kTickMs = 50;
  static constexpr int kStepMs = 120;
  // Against the usual weights of the others (an edit's is 14): about one
  // step in three in a sheet, before the next typings bury what was typed.
  static constexpr int kApplyWeightAfterTyping = 60;

  void Tick() {
    // The queue is served: a timer that always comes due again first would
    // tick on while the queue waited for ever.
    m_watchdog.Beat();
    m_queued = false;
    // The last step's input is taken and judged before the walk ends too:
    // a repeat that stops after it then finds what the walk found there.
    if (!m_finishing) {
      if (!InputTaken()) return;
      if (!m_oracles.BeforeStep()) return;
      // A typing by keys is ended once its characters have been taken, on a
      // tick of its own: the oracle judges what the end left at the next one.
      if (m_actions.EndKeyTyping()) return;
    }
    if (m_log.Next() > m_last) Finish();
    else TakeStep();
  }

  // Whether the keys and clicks sent so far have been taken by the program,
  // and the work it queued on them done (it comes before a tick queued
  // after it). Input not taken in the hang limit is a hang of the step that
  // sent it: judging what it left then would be judging the walk's haste.
  bool InputTaken() {
    const unsigned long sent = explore::InputMarksSent();
    if (sent == m_settledMarks) return true;
    const auto now = std::chrono::steady_clock::now();
    if (const char* waiting = explore::InputWaitingFor()) {
      // The program's own yield is no time of the walk's (the watchdog
      // sees a loop that is not served).
      if (!m_waitingSince || explore::YieldHoldsInput()) m_waitingSince = now;
      if (now - *m_waitingSince > std::chrono::seconds(m_hangSeconds)) {
        explore::WriteFinding("hang: the input of step " + std::to_string(m_log.Next() - 1) + " not taken in " +
                              std::to_string(m_hangSeconds) + " s (waiting for " + waiting + ")");
        std::_Exit(98);
      }
      return false;
    }
    m_waitingSince.reset();
    m_settledMarks = sent;
    m_queued = true;
    wxTheApp->CallAfter([this] { Tick(); });
    return false;
  }

  // The window in front: a native box, the modal dialog up last, a shown
  // window of the program's own, or the main window.
  wxWindow* Front(bool& modal) {
    modal = true;
    if (wxWindow* box = explore::NativeBoxUp()) return box;
    if (wxDialog* dialog = LastModalDialog()) return dialog;
    modal = false;
    // A window another client destroyed is gone for the user: the main
    // window too, while the program ends under it. So is one the program
    // hid: a step on it would only show it again (raised for its keys).
    wxWindow* main = explore::MainWindow();
    if (main && (WindowLost(*main) || !main->IsShown())) main = nullptr;
    wxWindow* active = wxGetTopLevelParent(wxWindow::FindFocus());
    std::vector<wxWindow*> others;
    for (wxWindow* top : wxTopLevelWindows)
      if (top != m_main.get() && top->IsShown() && !top->IsBeingDeleted() && !WindowLost(*top) &&
          !dynamic_cast<wxSplashScreen*>(top))
        others.push_back(top);
    if (active && active != main && std::find(others.begin(), others.end(), active) != others.end()) return active;
    // A window of the program's own besides the main one: in front two
    // steps in three, as a user goes back and forth between them.
    if (!others.empty() && (!main || !main->IsEnabled() || m_log.Next() % 3 != 0)) return others.back();
    return main;
  }

  void TakeStep() {
    const int number = m_log.Next();
    // A dialog of the toolkit's own holds every window of the program: it
    // is answered (Cancel or its close box) before anything else; a file
    // chooser (wx's too is the toolkit's own) saves or opens now and then.
    if (void* dialog = explore::ToolkitDialogUp()) {
      if (explore::ChooserAnswering()) return;
      if (explore::IsFileChooser(dialog) &&
          m_actions.SaveOrOpen(dialog, m_walk.Choose(number, {{Action::Ok, 1}, {Action::Cancel, 1}})))
        return;
      const bool close = number % 2 == 1;
      m_log.Write(std::string("toolkit dialog: ") + (close ? "close" : "cancel"));
      explore::Respond(dialog, close ? explore::GtkResponse::DeleteEvent : explore::GtkResponse::Cancel);
      return;
    }
    bool modal = false;
    explore::Scene scene;
    scene.front = Front(modal);
    auto* mainFrame = dynamic_cast<wxFrame*>(explore::MainWindow());
    std::vector<explore::Offer> offers;
    const bool simulators = m_actions.HasSimulators();
    offers.push_back({Action::SimulatorStop, simulators && !m_actions.SimulatorsStopped() ? 1 : 0});
    offers.push_back({Action::SimulatorStart, simulators && m_actions.SimulatorsStopped() ? 1 : 0});
    const bool boxUp = modal || (mainFrame && !mainFrame->IsEnabled());
    offers.push_back({Action::CloseMain, mainFrame && !(boxUp && explore::Avoided("close-main-under-box")) ? 1 : 0});
    if (!scene.front) return m_actions.Perform(explore::Step{}, scene);
    // A context menu holds the keyboard and mouse: an item of it, or Escape.
    if (explore::PopupMenuUp())
      return m_actions.PerformInPopupMenu(m_walk.Choose(number, {{Action::PopupItem, 1}, {Action::Escape, 1}}));
    offers.push_back({Action::OutsideDestroy, static_cast<int>(explore::DestroyableWindows().size())});
    if (explore::IsNativeBox(scene.front)) {
      for (Action a : {Action::Ok, Action::Cancel, Action::Escape, Action::Return, Action::CloseWindow})
        offers.push_back({a, 1});
      return m_actions.PerformOnNativeBox(m_walk.Choose(number, offers), scene.front);
    }
    const explore::Targets& t = scene.targets;
    explore::CollectTargets(scene.front, m_program.skippedCommands, scene.targets);
    const bool onMain = scene.front == mainFrame;
    if (onMain && mainFrame->IsEnabled()) {
      scene.menu = explore::MenuCommands(*mainFrame, m_program.skippedCommands);
      if (m_program.extras) scene.extras = m_program.extras();
    }
    const bool keys = explore::RealInputAvailable();
    auto count = [](const auto& v) { return static_cast<int>(v.size()); };
    offers.insert(offers.end(), {{Action::Menu, count(scene.menu)},
                                 {Action::Tool, count(t.tools)},
                                 {Action::TreeNode, count(t.trees)},
                                 {Action::Page, count(t.books)},
                                 {Action::Edit, count(t.edits)},
                                 {Action::GridCell, count(t.grids)},
                                 // Only what the window in front holds can be typed into again.
                                 {Action::Retype, m_actions.CanRetype(scene.front) ? 1 : 0},
                                 {Action::Choice, count(t.choices)},
                                 {Action::Check, count(t.checks)},
                                 {Action::Button, count(t.buttons)},
                                 {Action::ListRow, count(t.lists)},
                                 {Action::Ok, t.ok ? 1 : 0},
                                 {Action::Cancel, t.cancel ? 1 : 0},
                                 // Fields typed into and not yet applied: applied soon, as
                                 // a user does who changed a sheet.
                                 {Action::Apply, t.apply ? 1 : 0,
                                  m_actions.AwaitsApply(scene.front) ? kApplyWeightAfterTyping : 0},
                                 // Keys pressed in a box or dialog; on the main window they rarely do anything.
                                 {Action::Escape, onMain ? 0 : 1},
                                 {Action::Return, onMain ? 0 : 1},
                                 {Action::CloseWindow, onMain ? 0 : 1},
                                 {Action::Extra, count(scene.extras)},
                                 // Through the display's keys and clicks only.
                                 {Action::ContextMenu, keys ? explore::ContextTargetCount(t) : 0},
                                 {Action::Spin, keys ? count(t.spins) : 0},
                                 {Action::Slide, keys ? count(t.sliders) : 0},
                                 {Action::Date, keys ? count(t.dates) : 0},
                                 {Action::Time, keys ? count(t.times) : 0}});
    // Every step: a dialog closed while the main window was in front may
    // be followed by one at the same address, which must not inherit its visit.
    KeepOpenDialogs();
    m_actions.StayInFront(false);
    if (onMain) {
      const explore::Step step = m_walk.Choose(number, offers);
      if (m_actions.GiveKeyboardFirst(step, *scene.front)) return;
      return m_actions.Perform(step, scene);
    }
    // In a dialog or window of its own: stayed in until its pages were
    // visited and typed into.
    const explore::DialogStay::Offered offered{t.books.empty() ? 0 : static_cast<int>(t.books[0]->GetPageCount()),
                                               !t.edits.empty() || !t.grids.empty(),
                                               static_cast<int>(t.edits.size() + t.choices.size())};
    m_actions.StayInFront(!m_stay.MayLeave(scene.front, offered));
    const explore::Step step = m_walk.Choose(number, m_stay.Adjust(scene.front, offered, offers));
    if (m_actions.GiveKeyboardFirst(step, *scene.front)) return;
    m_stay.Took(scene.front, step, explore::Actions::PageOf(step, t));
    m_actions.Perform(step, scene);
  }

  void KeepOpenDialogs() {
    std::vector<const void*> open;
    for (wxWindow* top : wxTopLevelWindows) open.push_back(top);
    m_stay.KeepOnly(open);
  }

  // After the last step: every box answered (No where it asks to save,
  // else Cancel), then the main window closed.
  void Finish() {
    if (!m_finishing) {
      m_finishing = true;
      std::fprintf(stderr, "%s after step %d\n", explore::kDoneMark, m_log.Next() - 1);
      m_actions.ContinueSimulators();
    }
    m_oracles.Finishing();
    if (void* dialog = explore::ToolkitDialogUp()) return explore::Respond(dialog, explore::GtkResponse::Cancel);
    if (explore::PopupMenuUp()) return explore::PressKey(explore::xkey::kEscape);
    if (wxWindow* box = explore::NativeBoxUp()) {
      m_oracles.Step(Action::Cancel, box);
      return explore::AnswerNative(box, explore::IsMessageBox(box) ? explore::GtkResponse::No
                                                                   : explore::GtkResponse::Cancel);
    }
    if (wxDialog* dialog = LastModalDialog()) {
      m_oracles.Step(Action::Cancel, dialog);
      for (int id : {wxID_NO, wxID_CANCEL, wxID_OK}) {
        if (auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id)); button && explore::Usable(button))
          return explore::SendCommand(*button, wxEVT_BUTTON);
      }
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    if (wxWindow* main = explore::MainWindow()) {
      m_oracles.Step(Action::CloseMain, main);
      main->Close(true);
    }
  }

  ExploreProgram m_program;
  explore::Walk m_walk;
  const int m_last;
  explore::StepLog m_log;
  explore::Actions m_actions;
  explore::Watchdog m_watchdog;
  explore::OwnerCheck m_owners;
  explore::DialogStay m_stay;
  explore::Oracles m_oracles;
  explore::WindowlessLoopCheck m_windowless;
  bool m_queued = false;
  bool m_finishing = false;
  const int m_hangSeconds = explore::HangSecondsFromEnvironment();
  unsigned long m_settledMarks = 0;  // the input marks sent when the input was last all taken
  std::optional<std::chrono::steady_clock::time_point> m_waitingSince;
  std::chrono::steady_clock::time_point m_lastStepAt{};
  wxWeakRef<wxWindow> m_main;  // the main window at the walk's start
};

}  // namespace

ScriptHook::Command ExploreCommand(const ScriptHook::Commands& commands, ExploreProgram program) {
  return [&commands, program](const std::string& rest) {
    std::istringstream words(rest);
    std::uint64_t seed = 0;
    int first = 0, last = 0;
    words >> seed >> first >> last;
    std::vector<int> simulators;
    for (int pid; words >> pid;) simulators.push_back(pid);
    // Lives as long as the process: its watchdog thread looks at it to the end.
    new Explorer(commands, program, seed, first, last, std::move(simulators));
  };
}

}  // namespace qrv
