// How the explorer's steps reach a control: the events its handlers take,
// sent to the control (a command event as a click sends it, a text typed
// and committed, a key in a dialog).
#pragma once

#include <wx/grid.h>
#include <wx/textctrl.h>

#include <string>

namespace qrv::explore {

// A command event of the control's own (a button's click, a choice's pick).
void SendCommand(wxWindow& control, wxEventType type, int selection = 0);

// The text typed into the edit, which then now and then is left or takes
// Return (variant decides).
void TypeIntoEdit(wxTextCtrl& edit, const std::string& text, int variant);

// A click on the cell, the text typed into its editor (or an item of its
// drop-down picked) and the cell left, or now and then its editor left open.
void TypeIntoCell(wxGrid& grid, int row, int column, const std::string& text, int variant);

// Escape or Return pressed in the window in front (on its focused control
// where it has one); Return that nothing takes presses the default button,
// as GTK does.
void PressKeyIn(wxWindow& front, bool escape);

}  // namespace qrv::explore
