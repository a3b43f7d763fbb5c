// Keys a test script presses through the display server, as a user does:
// "ctrl+S", "alt+c", "F9", "shift+F10", "menu", "return", "right".
#pragma once

#include <string>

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

}  // namespace qrv
