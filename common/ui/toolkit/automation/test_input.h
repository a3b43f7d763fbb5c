// Keys and clicks sent with the X server's test extension on the program's
// display, so that they reach the program as a user's do, through the
// toolkit.
#pragma once

namespace qrv::toolkit {

namespace keysym {
// X keysyms of the keys the automation presses besides characters (held
// to Xlib's own values where they are sent).
inline constexpr unsigned long kTab = 0xff09, kReturn = 0xff0d, kEscape = 0xff1b, kHome = 0xff50,
                               kLeft = 0xff51, kUp = 0xff52, kRight = 0xff53, kDown = 0xff54,
                               kPageUp = 0xff55, kPageDown = 0xff56, kEnd = 0xff57, kDelete = 0xffff,
                               kBackSpace = 0xff08, kF2 = 0xffbf;
}  // namespace keysym

// The program runs on an X display, where test input goes.
bool TestInputAvailable();

// The pointer moved to a point of the screen and the button (1 left, 3
// right) pressed and released count times there.
void FakeClick(int x, int y, unsigned button, int count);

// A key pressed and released (an X keysym), with Shift held where asked or
// where the keysym needs it; nothing for a keysym on no key.
void FakeKey(unsigned long keysym, bool shift);

// A character typed on its key; one the keyboard has no key for is put on
// a spare key first, as input methods do, and kept there.
void FakeCharacter(char32_t character);

// Events from the display wait for the toolkit.
bool ToolkitEventsPending();

}  // namespace qrv::toolkit
