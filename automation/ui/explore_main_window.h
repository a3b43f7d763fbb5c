// The walk's main window: the program's top window when the walk started.
// Once the main window is closed (or lost, which closes it) and waits for
// its deletion, the toolkit names another top-level window the top window
// (a print preview still up, say), which goes with the main window a moment
// later: the walk must not take that window for the main one, nor the
// program's end with it for an end nobody asked.
#pragma once

#include <wx/window.h>

namespace qrv::explore {

// Set once by the walk's start (the main window of the program's run).
void RememberMainWindow(wxWindow* main);

// The main window the walk started with; null once it is closed, being
// destroyed or gone.
wxWindow* MainWindow();

}  // namespace qrv::explore
