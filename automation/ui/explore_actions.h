// What each kind of step the walk chooses does to the window in front, and
// what the steps remember between them (the edit or cell typed last, the
// simulators stopped). Each step writes its line before it acts.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/weakref.h>

#include "automation/core/explore_walk.h"
#include "automation/ui/explore_input.h"
#include "automation/ui/explore_oracles.h"
#include "automation/ui/explore_step_log.h"
#include "automation/ui/explore_targets.h"
#include "common/ui/script_hook.h"

namespace qrv::explore {

// What the window in front offers at this step.
struct Scene {
  wxWindow* front = nullptr;  // nullptr: no window at all
  Targets targets;
  // On the main window: its menu commands and the program's own steps
  // (script lines).
  std::vector<int> menu;
  std::vector<std::string> extras;
};

class Actions {
 public:
  Actions(const ScriptHook::Commands& commands, StepLog& log, std::vector<int> simulators);

  void Perform(const Step& step, const Scene& scene);
  // On a toolkit message box or chooser: only its answer can be given.
  void PerformOnNativeBox(const Step& step, wxWindow* box);
  // On a toolkit file chooser, for an OK: a save to a new file of the
  // walk's folder, or an open of one it saved; false when not done.
  bool SaveOrOpen(void* chooser, const Step& step);
  // In a context menu that is up: an item picked with the keys, or the menu left.
  void PerformInPopupMenu(const Step& step);

  // The step as it is to be taken, decided once from the walk's choice
  // before it is recorded: the field typed into (one not typed yet may take
  // the named one's place), the text (a third of the time the field's own
  // text changed a little, as a user edits a name or a number), the
  // drop-down and its item (another than shown), the button (one that
  // opened a window before). Perform takes a step as it stands and chooses
  // nothing again, so a recorded step replays as it was taken.
  Step Decide(const Step& chosen, const Scene& scene);
  // Whether a step goes through the display's real keys and clicks (most
  // do), else through the events sent to the control.
  static bool ByRealInput(const Step& step);
  // How a typing by keys gets into its control: clicked first (an edit's
  // text then selected by keys), or by the keyboard (a cell reached with the
  // arrows, or with Tab to its right; an address field's whole address
  // typed from its first box).
  enum class WayIn { Click, Arrows, Tab };
  static WayIn WayInOf(const Step& step);
  // What a typing step types into the edit, for its line: the step's text,
  // or an address field's whole address typed from its first box.
  static std::string TextTyped(wxTextCtrl& edit, const Step& step);
  // The edit an Edit step types into: a field of the window (an address
  // field's four boxes are one), the one the step names or, half the time
  // when that one was typed into already, one not typed into yet, as a user
  // goes through a form's fields; of an address field one of its boxes. In
  // a window with an Apply a third of them go to a field showing a name.
  wxTextCtrl* EditToType(const Step& step, const Targets& targets);
  // The same for a Choice step's drop-down or list, among those not yet
  // picked from.
  wxControlWithItems* ChoiceToPick(const Step& step, const Targets& targets);
  // The button a Button step presses: the one it names or, half the time,
  // one of the window's buttons that opened a window before, now closed
  // again (a user goes back to an editor used a moment ago); where none
  // did, and a quarter of the time else, one not pressed yet.
  wxButton* ButtonToPress(const Step& step, const Targets& targets);
  // The window in front holds fields typed into since its last Apply or OK
  // (a user who changed a sheet applies it).
  bool AwaitsApply(wxWindow* front) const;
  // The page a Page step goes to in the book, for the dialog's visit.
  static int PageOf(const Step& step, const Targets& targets);

  bool HasSimulators() const { return !m_simulators.empty(); }
  bool SimulatorsStopped() const { return m_stopped; }
  // The walk's end: the simulators answer again.
  void ContinueSimulators();
  // The edit or cell typed last is in the window in front, to type into again.
  bool CanRetype(wxWindow* front) const;
  // Whether the window in front is still to be stayed in (its pages visited
  // and typed into): a typing then ends by no key that leaves it.
  void StayInFront(bool staying) { m_staying = staying; }
  // A user types into the window that has the keyboard. A step that types
  // by events into a window in front without it gives that window the
  // keyboard first, and true: the step waits until the program has taken
  // that, and is chosen again then (once for each step). Without the
  // keyboard the toolkit tells the window's controls nothing of the focus
  // moving between them (a field left into a list: the list chose its
  // first row unasked). Keys give it themselves.
  bool GiveKeyboardFirst(const Step& step, wxWindow& front);
  // A chosen step's target by its stable path in the window in front, for
  // the step's record ("" for a step without one: a key, a box's answer).
  std::string TargetPath(const Step& step, const Scene& scene) const;
  // The target of that kind in the window in front whose path is the
  // recorded one, as the step's target number; none when no target has it.
  std::optional<int> TargetWithPath(Action action, const std::string& path, const Scene& scene) const;
  // What the step's free number decides that its line does not say, for
  // its record: keys or events, the way into the control, how a typing is
  // ended, where a click goes ("keys, click, tab"; "" where nothing).
  std::string HowOf(const Step& step) const;
  // How many targets of the step's kind the window in front offers; -1 for
  // a kind of step that takes none (a key, a simulator stopped).
  int TargetCount(Action action, const Scene& scene) const;

  // The text the last typing into the field typed ("" when the field was
  // not the one typed into last).
  std::string LastTextIn(const wxWindow& field) const { return m_typed.get() == &field ? m_typedText : ""; }

  // The oracles told of each step, change and committed typing.
  void Watch(Oracles& oracles) { m_oracles = &oracles; }

  // Keys a step typed land after it. Once they have, before the next step:
  // what they left in the control is read, for the oracle to judge, and
  // the typing ended (Return, Tab, a click elsewhere ...). True when keys
  // were sent for that: they too land before the next step.
  bool EndKeyTyping();

 private:
  std::string PathOf(Action action, int target, const Scene& scene) const;
  void TreeNode(const Step& step, const std::string& where, wxTreeCtrl& tree);
  void Choice(const Step& step, const std::string& where, wxControlWithItems& choice);
  void Check(const Step& step, const std::string& where, wxWindow& box);
  void Press(const Step& step, const std::string& where, wxButton& button);
  void Tool(const std::string& where, const ToolButton& tool);
  void ContextMenu(const Step& step, const std::string& where, wxWindow& control);
  void Spin(const Step& step, const std::string& where, wxWindow& spin);
  void Slide(const Step& step, const std::string& where, wxWindow& slider);
  void Picker(const Step& step, const std::string& where, wxWindow& picker);
  void ListRow(const Step& step, const std::string& where, wxListCtrl& list);
  void Retype(const Step& step, const std::string& where);
  // The control a step types into: typed last, and what it leaves in
  // the window to apply.
  void Typing(wxWindow& control);
  void TypeInto(wxTextCtrl& edit, const Step& step);
  // retyped: the cell typed last, typed again (into its editor if one is open).
  void TypeIntoCell(wxGrid& grid, int row, int column, const Step& step, bool retyped = false);
  void RunExtra(const std::string& where, const std::string& line);
  Commit EditCommit(const Step& step) const;

  const ScriptHook::Commands& m_commands;
  StepLog& m_log;
  std::vector<int> m_simulators;
  bool m_stopped = false;
  bool m_staying = false;
  Oracles* m_oracles = nullptr;
  int m_keyboardGivenAt = -1;  // the step the keyboard was last given for
  wxWeakRef<wxWindow> m_typed;
  std::vector<wxWeakRef<wxWindow>> m_typedFields;  // every edit typed into in this run
  std::vector<wxWeakRef<wxWindow>> m_pickedFields;  // every drop-down or list picked from
  // The button pressed last, with the windows shown then: a window shown
  // at the next step is the one it opened.
  wxWeakRef<wxWindow> m_pressed;
  std::vector<wxWindow*> m_shownAtPress;
  std::vector<wxWeakRef<wxWindow>> m_openers;  // buttons that opened a window
  std::vector<wxWeakRef<wxWindow>> m_pressedButtons;  // every button pressed in this run
  void NoteOpened(wxWindow* front);
  wxWeakRef<wxWindow> m_unapplied;                  // the window typed into since its Apply or OK
  std::vector<std::string> m_saved;  // the files the walk's choosers saved to in this run
  std::string m_typedText;  // what the step typing into m_typed typed
  int m_typedRow = 0;
  int m_typedColumn = 0;
  // A typing by keys whose characters are on their way, to be ended.
  struct KeyTyping {
    wxWeakRef<wxWindow> control;  // the edit or grid
    int row = 0, column = 0;      // the cell clicked
    std::string before;           // an edit's text before the typing
    Commit commit = Commit::None;
    std::string typed;            // what was typed, where the control's own text is not (an address)
  };
  std::optional<KeyTyping> m_keys;
};

}  // namespace qrv::explore
