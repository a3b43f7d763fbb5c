// Real input through the display: keys and clicks sent with the X server's
// test extension, so that they reach the program as a user's do, through the
// toolkit: key handlers, char hooks, a dialog's default button on Return,
// focus changes, the cursor moved by a click. They arrive after the step
// that sends them, in order, through the event loop (a box that a key opens
// takes the keys after it, as a user typing ahead meets it); each batch is
// followed by a mark that tells when they have (explore_input_taken).
#pragma once

#include <wx/window.h>

#include <string>

#include "common/ui/toolkit/automation/test_input.h"

namespace qrv::explore {

// X keysyms of the keys a step presses besides characters.
namespace xkey = toolkit::keysym;

// Whether the display takes test input (the toolkit runs on X with the
// test extension).
bool RealInputAvailable();

// The window's top-level window raised and given the keyboard focus, and
// the window the focus inside it.
void FocusForKeys(wxWindow& window);

// A click of the button (1 left, 3 right) at a point of the window, in its
// client coordinates; count 2: a double click. False when the point is off
// the screen (nothing sent).
bool ClickAt(wxWindow& window, const wxPoint& at, int button = 1, int count = 1);

// A key pressed and released (an X keysym), with Shift held where asked.
void PressKey(unsigned long keysym, bool shift = false);

// The text's characters typed, each on its key; a character the keyboard
// has no key for is put on a spare key first, as input methods do.
void TypeText(const std::string& utf8);

// Whether events from the display wait for the toolkit (a test that wants a
// click queued but not yet taken waits for it).
bool InputPending();

}  // namespace qrv::explore
