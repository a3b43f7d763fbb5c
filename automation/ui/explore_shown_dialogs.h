// Every modal box and dialog of the program as it comes up (the toolkit's
// own boxes and the modules' too), for the explorer's oracles: a box tells
// the user why a typed text was not taken, and the same box again and
// again is a loop. Told by the process's one order of modal loops.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "common/ui/modal_loop_order.h"

namespace qrv::explore {

// Tells of each box and dialog once as it comes up, for its own life.
using ShownDialogs = ModalLoopOrder::Watch;

// A message box is up now (in its modal loop).
bool MessageBoxUp();

// A message box (the program's own or the toolkit's), as opposed to a dialog.
bool IsAnyMessageBox(const wxWindow* window);
// A box's title and text: the same box shown again has the same.
std::string BoxIdentity(const wxDialog& box);

}  // namespace qrv::explore
