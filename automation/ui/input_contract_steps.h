// The input contract's steps of real input (input_contract.h): a key, a
// key with a modifier, a click, characters one at a time, the clipboard
// filled. Each is sent through the display as a user's input is, and the
// contract's driver runs the next only once the program has taken it.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include <deque>
#include <functional>
#include <string>

#include "automation/ui/input_contract.h"

namespace qrv::contract {

Step Key(unsigned long keysym, bool shift = false);
// A key with Ctrl or Alt held (wxMOD_CONTROL, wxMOD_ALT), by the toolkit's key code.
Step ModifiedKey(int keyCode, int modifiers);
Step Ctrl(char letter);
Step Click(wxWeakRef<wxWindow> window, std::function<wxPoint(wxWindow&)> at, int count = 1);
// Near the right end of the window: after the text a field shows.
wxPoint RightEnd(wxWindow& window);
wxPoint Middle(wxWindow& window);
void AddChars(std::deque<Step>& steps, const std::string& text);
Step Clipboard(const std::string& text);
// The cell's middle, scrolled into view first.
Step ClickCell(wxWeakRef<wxWindow> gridWindow, int row, int column, int count = 1);

}  // namespace qrv::contract
