// How the explorer's steps reach a control: the events its handlers take,
// sent to the control (a command event as a click sends it, a text typed
// and committed, a key in a dialog).
#pragma once

#include <wx/grid.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace qrv::explore {

// A command event of the control's own (a button's click, a choice's pick).
void SendCommand(wxWindow& control, wxEventType type, int selection = 0);

// Called just before a typed text is committed, with the cell it goes into
// (0, 0 for an edit) and what the edit shows once typed.
using BeforeCommit = std::function<void(int row, int column, const std::string& entered)>;

// The text typed into the edit, which then now and then is left or takes
// Return (variant decides).
void TypeIntoEdit(wxTextCtrl& edit, const std::string& text, int variant, const BeforeCommit& beforeCommit = {});

// A click on the cell, the text typed into its editor (or an item of its
// drop-down picked) and the cell left, or now and then its editor left open.
void TypeIntoCell(wxGrid& grid, int row, int column, const std::string& text, int variant,
                  const BeforeCommit& beforeCommit = {});

// Escape or Return pressed in the window in front (on its focused control
// where it has one); Return that nothing takes presses the default button,
// as GTK does.
void PressKeyIn(wxWindow& front, bool escape);

}  // namespace qrv::explore
