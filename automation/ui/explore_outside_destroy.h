// The explorer's outside destroy: another X client destroys one of the
// program's top-level windows (XDestroyWindow on its X window, as
// `xdotool windowclose` or a crashing window manager does). The program
// must survive it: no memory error, no toolkit warning beyond GDK's own
// line on the loss, and a program that can still be closed.
#pragma once

#include <wx/window.h>

#include <string>
#include <vector>

#include "automation/ui/explore_oracles.h"
#include "automation/ui/explore_step_log.h"

namespace qrv::explore {

// The top-level windows another client could destroy now: shown, with an
// X window, none on its way out; the main window first.
std::vector<wxWindow*> DestroyableWindows();

// Destroys the window's X window through a connection of its own to the
// display; false when the program runs on no X display.
bool DestroyFromOutside(wxWindow& window);

// The walk's step: the target-th window another client could destroy,
// destroyed after the step's line (where: the window in front and the
// action). The main window's loss is an end asked, which oracles note.
void DestroyChosenWindow(int target, const std::string& where, StepLog& log, Oracles* oracles);

}  // namespace qrv::explore
