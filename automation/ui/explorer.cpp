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
#include <fstream>
#include <optional>
#include <sstream>

#include "automation/core/dialog_stay.h"
#include "automation/core/explore_walk.h"
#include "automation/core/findings.h"
#include "automation/core/recorded_walk.h"
#include "automation/ui/explore_actions.h"
#include "automation/ui/explore_file_chooser.h"
#include "automation/ui/explore_input.h"
#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_main_window.h"
#include "automation/ui/explore_oracles.h"
#include "automation/ui/explore_outside_destroy.h"
#include "automation/ui/explore_owner_check.h"
#include "automation/ui/explore_refusal_path.h"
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
  // replay: the steps to take instead of the seed's choices.
  Explorer(const ScriptHook::Commands& commands, ExploreProgram program, std::uint64_t seed, int first, int last,
           std::vector<int> simulators, std::optional<explore::RecordedWalk> replay)
      : m_program(std::move(program)), m_walk(seed), m_replay(std::move(replay)), m_last(last), m_log(first),
        m_actions(commands, m_log, std::move(simulators)), m_watchdog(m_log, explore::HangSecondsFromEnvironment()),
        // The program closes within three hang limits after the last step.
        m_oracles(m_log, wxTheApp->GetTopWindow(), 3 * explore::HangSecondsFromEnvironment()),
        m_windowless(m_log) {
    m_actions.Watch(m_oracles);
    if (m_replay) {
      m_log.OnWrite([this](int number, const std::string& what) { CheckReplayedLine(number, what); });
    } else if (const char* path = std::getenv("QRV_EXPLORE_RECORD"); path && *path) {
      // Appended to by each program run of the walk, a step at a time: a
      // run that ends in a crash has its steps up to it kept.
      m_record.open(path, std::ios::app | std::ios::binary);
      m_record << explore::RecordedRunLine(first) << std::flush;
      m_log.OnWrite([this](int number, const std::string& what) { RecordStep(number, what); });
    }
    if (m_program.savedDifference) m_oracles.JudgeSavesWith(m_program.savedDifference);
    if (m_program.fileChosen) m_oracles.JudgeChosenFilesWith(m_program.fileChosen);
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
    if (HeldByWork()) return;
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

  // The program waits on a device and serves its windows while it holds the
  // user's keys and clicks aside until the work is done: a step now would
  // act before the input it follows, and a control's event sent now would
  // reach the window the user cannot reach. The walk waits; work that never
  // returns is a hang.
  bool HeldByWork() {
    if (!explore::YieldHoldsInput()) {
      m_heldSince.reset();
      return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!m_heldSince) m_heldSince = now;
    if (now - *m_heldSince > std::chrono::seconds(m_hangSeconds)) {
      explore::WriteFinding("hang: the program held the user's input aside for " + std::to_string(m_hangSeconds) +
                            " s after step " + std::to_string(m_log.Next() - 1));
      std::_Exit(98);
    }
    return true;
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
    // A replay takes its step on the window it was recorded on, where that is one of them.
    if (const explore::RecordedStep* recorded = m_replay ? m_replay->Find(m_log.Next()) : nullptr) {
      if (main && explore::WindowIdentity(main) == recorded->window) return main;
      for (wxWindow* top : others)
        if (explore::WindowIdentity(top) == recorded->window) return top;
    }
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
      explore::Scene none;
      const bool chooser = explore::IsFileChooser(dialog);
      const explore::Step step = Choose(number, explore::ToolkitDialogOffers(chooser), none, kToolkitDialog);
      if (ReplayHeld()) return;
      if (chooser && m_actions.SaveOrOpen(dialog, step)) return;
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
    if (!scene.front) {
      const explore::Step none = m_replay ? Replayed(number, scene) : Chosen(explore::Step{}, scene);
      if (!ReplayHeld()) m_actions.Perform(none, scene);
      return;
    }
    // A context menu holds the keyboard and mouse: an item of it, or Escape.
    if (explore::PopupMenuUp()) {
      const explore::Step step = Choose(number, {{Action::PopupItem, 1}, {Action::Escape, 1}}, scene, kContextMenu);
      if (!ReplayHeld()) m_actions.PerformInPopupMenu(step);
      return;
    }
    offers.push_back({Action::OutsideDestroy, static_cast<int>(explore::DestroyableWindows().size())});
    if (explore::IsNativeBox(scene.front)) {
      for (Action a : {Action::Ok, Action::Cancel, Action::Escape, Action::Return, Action::CloseWindow})
        offers.push_back({a, 1});
      const explore::Step step = Choose(number, offers, scene);
      if (!ReplayHeld()) m_actions.PerformOnNativeBox(step, scene.front);
      return;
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
    // A field a box refused: the user goes back to it before anything else.
    if (std::optional<explore::Step> path = m_replay ? std::nullopt : m_refusals.Next(scene, m_oracles, m_actions)) {
      const explore::Step step = Chosen(*path, scene);
      if (!onMain) m_stay.Took(scene.front, step, explore::Actions::PageOf(step, t));
      return m_actions.Perform(step, scene);
    }
    if (onMain) {
      const explore::Step step = Choose(number, offers, scene);
      if (ReplayHeld()) return;
      if (m_actions.GiveKeyboardFirst(step, *scene.front)) return;
      return m_actions.Perform(step, scene);
    }
    // In a dialog or window of its own: stayed in until its pages were
    // visited and typed into.
    const explore::DialogStay::Offered offered{t.books.empty() ? 0 : static_cast<int>(t.books[0]->GetPageCount()),
                                               !t.edits.empty() || !t.grids.empty(),
                                               static_cast<int>(t.edits.size() + t.choices.size())};
    m_actions.StayInFront(!m_stay.MayLeave(scene.front, offered));
    const explore::Step step = Choose(number, m_stay.Adjust(scene.front, offered, offers), scene);
    if (ReplayHeld()) return;
    if (m_actions.GiveKeyboardFirst(step, *scene.front)) return;
    m_stay.Took(scene.front, step, explore::Actions::PageOf(step, t));
    m_actions.Perform(step, scene);
  }

  // How the recorded steps name the windows that are no window of the
  // program's: the toolkit's own dialog up, a context menu up.
  static constexpr char kToolkitDialog[] = "toolkit dialog";
  static constexpr char kContextMenu[] = "context menu";

  // The step at number: the seed's choice among the offers, kept for the
  // step's record; in a replay the recorded step, on the same window and
  // the control at the same path, or the walk ends with a finding.
  // place: the window's identity where it is none of the program's.
  explore::Step Choose(int number, const std::vector<explore::Offer>& offers, const explore::Scene& scene,
                       const char* place = nullptr) {
    return m_replay ? Replayed(number, scene, place) : Chosen(m_walk.Choose(number, offers), scene, place);
  }

  // The step chosen, decided as it is to be taken (the field, text and item
  // a user goes for here) and kept so for its record: the record names
  // what the step then does.
  explore::Step Chosen(const explore::Step& choice, const explore::Scene& scene, const char* place = nullptr) {
    const explore::Step step = place ? choice : m_actions.Decide(choice, scene);
    m_pending = {m_log.Next(),
                 place ? place : explore::WindowIdentity(scene.front),
                 place ? "" : m_actions.TargetPath(step, scene),
                 step.action,
                 step.variant,
                 step.text,
                 step.item,
                 place ? "" : m_actions.HowOf(step),
                 ""};
    return step;
  }

  // A replayed step whose window is not in front waits for it, as the
  // walk's pace may have been another (a device's read done sooner or later
  // than when it was recorded): the step is held (ReplayHeld) and taken on
  // a later tick. A window of the program's own that comes and goes by
  // itself as it works (a progress frame) may be gone already: a step
  // recorded on it is passed over, its line saying so. Else, once the hang
  // limit has passed, the replay fails.
  explore::Step Replayed(int number, const explore::Scene& scene, const char* place = nullptr) {
    const std::string window = place ? place : explore::WindowIdentity(scene.front);
    const explore::RecordedStep* recorded = m_replay->Find(number);
    if (!recorded) ReplayFailed(number, "the recorded steps hold no such step");
    m_held = false;
    if (recorded->window != window) {
      const auto waited = Waited(number);
      // (Only for a window of the program's in front: a context menu or the
      // toolkit's dialog up holds everything else, and is answered first.)
      if (!place && explore::WorksByItself(recorded->window) && waited > std::chrono::seconds(kPassOverSeconds)) {
        m_passingOver = true;
        m_log.Write(recorded->window + ": passed over, gone (in front: " + window + ")");
        m_passingOver = false;
      } else if (waited > std::chrono::seconds(m_hangSeconds)) {
        ReplayFailed(number, "the recorded window " + recorded->window + " is not there (in front: " + window + ")");
      }
      m_held = true;
      return {};
    }
    explore::Step step{recorded->action, 0, recorded->variant, recorded->text, recorded->item};
    // A step written by hand may leave its control unnamed: the first of its kind.
    // A control not there yet (a tree filled, a button enabled once the
    // program's work is done) is waited for as its window is.
    std::optional<int> target = 0;
    if (recorded->control.empty() && !place && !explore::IsNativeBox(scene.front) &&
        m_actions.TargetCount(recorded->action, scene) == 0)
      target.reset();
    if (!recorded->control.empty())
      target = m_actions.TargetWithPath(recorded->action, recorded->control, scene);
    if (!target) {
      if (Waited(number) > std::chrono::seconds(m_hangSeconds))
        ReplayFailed(number, std::string("no ") + explore::ActionName(recorded->action) + " target " +
                                 (recorded->control.empty() ? "" : recorded->control + " ") + "in " + window);
      m_held = true;
      return {};
    }
    step.target = *target;
    if (!place && !recorded->how.empty() && m_actions.HowOf(step) != recorded->how)
      ReplayFailed(number, "the step would go in as '" + m_actions.HowOf(step) + "', recorded as '" + recorded->how + "'");
    return step;
  }

  void RecordStep(int number, const std::string& what) {
    explore::RecordedStep step = m_pending;
    // A step chosen without a record of its own (none comes unchosen).
    if (step.number != number) step = {number, "(unknown)", "", Action::Escape, 0, "", -1, "", ""};
    step.line = what;
    m_record << explore::RecordedStepLine(step) << std::flush;
  }

  // A replayed step says on its line what it does: it must say what the
  // recorded one did (the same row, key, way in and text).
  void CheckReplayedLine(int number, const std::string& what) {
    if (m_passingOver) return;
    const explore::RecordedStep* recorded = m_replay->Find(number);
    if (recorded && !recorded->line.empty() && !explore::SameStepLine(recorded->line, what))
      ReplayFailed(number, "the step does '" + what + "', recorded as '" + recorded->line + "'");
  }

  // How long the replay has waited for step number to be taken.
  std::chrono::steady_clock::duration Waited(int number) {
    const auto now = std::chrono::steady_clock::now();
    if (m_waitingFor != number) {
      m_waitingFor = number;
      m_waitingSinceStep = now;
    }
    return now - m_waitingSinceStep;
  }

  // Whether the replay holds this tick's step (its window still to come)
  // or passed over it.
  bool ReplayHeld() const { return m_replay && m_held; }

  [[noreturn]] static void ReplayFailed(int number, const std::string& why) {
    explore::WriteFinding("replay: step " + std::to_string(number) + ": " + why);
    std::_Exit(98);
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
  const std::optional<explore::RecordedWalk> m_replay;
  std::ofstream m_record;           // the walk's recorded steps (QRV_EXPLORE_RECORD)
  explore::RecordedStep m_pending;  // the step chosen last, for its record
  // A replayed step waiting for its window: since when, and whether it is
  // held this tick or passed over.
  static constexpr int kPassOverSeconds = 2;
  int m_waitingFor = -1;
  std::chrono::steady_clock::time_point m_waitingSinceStep{};
  std::optional<std::chrono::steady_clock::time_point> m_heldSince;
  bool m_held = false;
  bool m_passingOver = false;
  const int m_last;
  explore::StepLog m_log;
  explore::Actions m_actions;
  explore::Watchdog m_watchdog;
  explore::OwnerCheck m_owners;
  explore::DialogStay m_stay;
  explore::RefusalPathSteps m_refusals;  // the user's ways back to a refused field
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
    std::optional<explore::RecordedWalk> replay;
    if (rest.rfind("replay ", 0) == 0) {
      std::string word, path;
      words >> word >> path;
      std::ifstream file(path, std::ios::binary);
      std::ostringstream text;
      text << file.rdbuf();
      explore::RecordedRead read = explore::ReadRecordedWalk(text.str());
      if (!file || !read.walk) {
        explore::WriteFinding("replay: the recorded steps " + path + " cannot be read: " +
                              (file ? read.error : std::string("no such file")));
        std::_Exit(98);
      }
      replay = std::move(read.walk);
      seed = replay->seed;
    } else {
      words >> seed;
    }
    words >> first >> last;
    std::vector<int> simulators;
    for (int pid; words >> pid;) simulators.push_back(pid);
    // Lives as long as the process: its watchdog thread looks at it to the end.
    new Explorer(commands, program, seed, first, last, std::move(simulators), std::move(replay));
  };
}

}  // namespace qrv
