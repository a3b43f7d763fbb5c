// What keeps a program up, as the explorer's findings name it: the windows
// still shown and the loops still running on the stack (a dialog's, a box's,
// a context menu's). A program that could not be closed, or a loop left
// running without a window, is read from these.
#pragma once

#include <string>

namespace qrv::explore {

// The dialogs whose modal loops are on the stack, innermost first
// ("dialog 'Title' (id n) under dialog ..."); "" for none.
std::string ModalLoopsRunning();

// The top-level windows shown ("frame 'Quorvin' (on its way out), dialog
// 'Settings'") and every loop running: the dialogs' modal loops, a toolkit
// box's or dialog's, a context menu's, and how deep the event loops are
// nested. One line.
std::string StillUp();

}  // namespace qrv::explore
