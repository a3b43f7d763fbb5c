// Keys a test script presses through the display server, as a user does:
// "ctrl+S", "alt+c", "F9", "shift+F10", "menu", "return", "right".
#pragma once

#include <wx/gdicmn.h>

#include <string>

class wxWindow;

namespace qrv {

// The key and its modifiers (wx's codes) of such a text; false when the
// text names no key.
bool ParseKeys(const std::string& text, int& key, int& modifiers);

// The keys pressed and released through the display server; with wait,
// their events are handled before this returns (a modal loop they open
// then runs inside it: a menu or dialog that should stay up for the next
// lines wants wait false).
bool PressKeys(const std::string& text, bool wait);

// Lets the display server's answer to simulated input arrive and be handled.
void HandleSimulatedInput();

// Where a point of window lies on the screen once the window is laid out:
// a page just brought to the front is placed by the toolkit's next layout
// pass, which a loaded machine runs after the script's next line has
// begun; a click aimed before it lands beside the control.
wxPoint SettledScreenPoint(wxWindow& window, const wxPoint& client);

}  // namespace qrv
