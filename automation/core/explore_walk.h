// The explorer's choices, without a window: a seeded walk picks, step by
// step, what a restless user does next among what the window in front
// offers now, keeps the last steps for the report and writes the report a
// failure prints. Each step's choice depends on the seed and the step's
// number alone (and on what is offered), so a walk resumed at a step after
// the program ended chooses as a walk through it would, and a report's seed
// and step repeat the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qrv::explore {

// SplitMix64: small, fast, and the same numbers on every platform and
// library (std's distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t Next();
  // 0 .. count-1; 0 when count is 0.
  std::size_t Below(std::size_t count) { return count == 0 ? 0 : static_cast<std::size_t>(Next() % count); }
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }

 private:
  std::uint64_t m_state;
};

// What a user can do to the window in front; the in-program side offers
// those it finds, with how many targets each has.
enum class Action {
  Menu,            // a menu command of the main window
  Tool,            // a toolbar button (of any toolbar or docked toolbar pane)
  TreeNode,        // a node of a tree selected or opened
  Page,            // a tab of a sheet or book
  Edit,            // text typed into an edit box
  GridCell,        // text typed into a grid cell (or an item of its drop-down)
  Retype,          // the edit or cell typed last, typed again
  Choice,          // an item of a drop-down or list picked
  Check,           // a check box or option ticked
  Button,          // another button pressed
  ListRow,         // a row of a list selected or opened
  Ok,
  Cancel,
  Apply,
  Escape,
  Return,
  CloseWindow,     // the window in front closed by its title bar
  CloseMain,       // the main window closed (also while a box is up)
  SimulatorStop,   // the simulated devices stop answering
  SimulatorStart,  // and answer again
  Extra,           // a step of the program's own automation (a node double-clicked...)
  ContextMenu,     // a right click on a tree node, list row or grid cell
  PopupItem,       // an item of the context menu up picked with the keys (or it is left)
  Spin,            // a spin control's value stepped with its keys, or typed
  Slide,           // a slider moved with its keys or a click
  Date,            // a date picker's date typed or stepped
  Time,            // a time picker's time typed or stepped
  OutsideDestroy,  // a top-level window destroyed by another X client (XDestroyWindow)
};

const char* ActionName(Action action);

// The outside destroy's name in the step lines: the toolkit's own line on
// the loss of the window is no finding after it (findings.cpp).
inline constexpr char kOutsideDestroyName[] = "outside-destroy";

struct Offer {
  Action action;
  int count = 1;  // how many targets (menu items, cells...)
  // How often a user does it here, against the others: 0 for the action's
  // usual weight (a user who typed into a sheet presses its Apply more).
  int weight = 0;
};

// The usual weight of an action against the others.
int UsualWeight(Action action);

// What a dialog of the toolkit's own offers: OK or Cancel, alike for a box;
// a file chooser the user asked for is gone through with three times in
// four (a save into the walk's folder, an open of what it saved).
std::vector<Offer> ToolkitDialogOffers(bool fileChooser);

struct Step {
  Action action = Action::Escape;
  int target = 0;   // which of the offered targets
  int variant = 0;  // a free number for the in-program side (row, item, key...)
  std::string text;  // the text to type for the actions that type (TypesText)
  int item = -1;     // the item a drop-down's step picks; -1: the variant's
};

// The actions whose step carries a text to type.
bool TypesText(Action action);

// A text a user types: random, at a boundary, a name (letters, digits,
// blanks), or one the field refuses.
std::string TypedText(Random& random);

// What a user types over a field's own text to change it a little (a name
// given one more character, its last one changed or dropped, a character
// put in the middle): variant picks how and what.
std::string TextOverShown(const std::string& shown, int variant);

class Walk {
 public:
  explicit Walk(std::uint64_t seed) : m_seed(seed) {}
  std::uint64_t Seed() const { return m_seed; }
  // The choice at step number among the offers (those with a count); an
  // Escape when nothing is offered.
  Step Choose(int step, const std::vector<Offer>& offers) const;

 private:
  std::uint64_t m_seed;
};

// The last ten steps, for the report.
class StepRing {
 public:
  static constexpr std::size_t kSize = 10;
  void Add(int step, const std::string& what);
  const std::deque<std::string>& Lines() const { return m_lines; }

 private:
  std::deque<std::string> m_lines;
};

// What a failure prints: the seed, the step, the symptom, the last steps and
// how to repeat the walk from first, the step its program run started at
// (step -1: the run took none).
std::string Report(std::uint64_t seed, int first, int step, const std::string& symptom,
                   const std::deque<std::string>& lastSteps);

}  // namespace qrv::explore
