// The explorer's side inside the program: the script command
//   explore <seed> <first step> <last step> [<simulator pid>...]
// walks the program from a timer, a step at a time, as a restless user
// would: on the window in front (the box or dialog up last, else a window
// of the program's own, else the main window) it offers what a user can do
// there to the seeded walk (automation/core), does what the walk
// chooses and writes "explore step <n>: <what>" on stderr. The timer ticks
// inside the modal loops the steps open, so the walk goes on in a box as a
// user does. Stopping the simulators is a SIGSTOP to the pids given (a
// SIGCONT starts them again). A hang (the walk's queued step not come
// round for QRV_EXPLORE_HANG_SECONDS, 10 unless said) and a window shown
// without an owner are written as "explore finding: ..." lines; a toolkit assertion is
// written by the program's own handler (common/ui/toolkit_asserts.h). After
// the last step every box is answered and the main window closed.
//
// With QRV_EXPLORE_RECORD naming a file, each step is appended to it as a
// recorded step (automation/core/recorded_walk.h): the window by its
// identity, the control by its path, what was done and the step's line.
//   explore replay <recorded steps file> <first step> <last step> [<simulator pid>...]
// takes those steps instead of the seed's choices, each on the window it was
// recorded on and the control at its path; a step whose window or control
// is not there, or whose line says it now does something else, ends the
// walk with a finding ("explore finding: replay: step <n>: ...").
//
// The parts, one job each: explore_targets (what the window in front
// offers), explore_actions (what a chosen step does), explore_input (how it
// reaches a control: its events, or a user's keys and clicks) on
// explore_x_input (the display's test input) and explore_input_taken (when
// the program has taken that input), explore_toolkit_dialogs (the
// toolkit's own boxes and context menus), explore_watchdog (the hang),
// explore_owner_check (boxes without an owner), explore_still_up (what
// keeps a program up, as the findings name it), explore_windowless_loop (a
// modal loop left running with no window shown), explore_file_chooser (a
// chooser's save or open in the walk's own folder, QRV_EXPLORE_FOLDER) and
// explore_step_log (the step lines); the walk's choices, and how long it stays in a dialog, are
// in automation/core.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automation/core/saved_files.h"
#include "common/ui/script_hook.h"

namespace qrv {

struct ExploreProgram {
  // Script lines of the program's own automation a user could do now (a
  // module window activated, a node double-clicked...), run through the
  // program's command table.
  std::function<std::vector<std::string>()> extras;
  // Menu commands the walk leaves out (those that leave the program's
  // sandbox: help in a browser, printing).
  std::vector<int> skippedCommands;
  // The project the program holds under a file, against that file read
  // back by the program's own reader: the first difference; none when they
  // agree or no project is held under it. A file chooser's save or open of
  // the walk's own is judged by it (none given: by nothing).
  std::function<std::optional<explore::SavedDifference>(const std::string& path)> savedDifference;
};

// The command, for the program's command table (which it runs extras through).
ScriptHook::Command ExploreCommand(const ScriptHook::Commands& commands, ExploreProgram program);

}  // namespace qrv
