// The window that owns a box or dialog about to open: the window manager
// keeps an owned window above its owner, and one without an owner may be
// mapped behind the main window, where the program looks hung until the
// box is found.
#pragma once

#include <wx/window.h>

#include <string>

namespace qrv {

// The host's pick when it names one (the main window while a project
// opens, see named_box_owner.h), else the active top-level window, else
// the application's main window, else (the main window lost to another X
// client or on its way out, the work under it not yet ended) the newest
// other top-level window that can own one; only a shown window that is not
// on its way out. nullptr only while the program shows no window at all.
wxWindow* BoxOwner();

// The window a dialog or box is made for (the main window of a command, the
// window the work was started from) when it can own one now, else
// BoxOwner(): a window owned by one that is gone would float alone.
wxWindow* OwnerFor(wxWindow* preferred);

// True for a window that can own a box now: shown, not being destroyed,
// and its top-level window neither, nor lost to another X client.
bool UsableBoxOwner(wxWindow* window);

// A message box owned by owner (BoxOwner() when null); style as wxMessageBox
// (wxOK, wxYES_NO, wxCANCEL, an icon). Returns wxOK, wxYES, wxNO or wxCANCEL.
// The toolkit's own box runs a loop of its own that the program cannot end;
// this one is a dialog of the program's, which a close of the main window
// can end first.
int ShowMessageBox(const std::string& text, const std::string& caption, long style, wxWindow* owner = nullptr);

// From now on every modal box and dialog of the program comes to the front
// once it is up. A window manager that keeps programs from stealing the
// focus maps a window that no key or click opened (a module's box while a
// project opens, a dialog a test script opens) below the active window, its
// owner included; raised, it stays above its owner. Called once by each
// program at start-up. The raiser is the process's (libQrvWindowState.so):
// a module that asks too changes nothing, and a dialog is raised once.
__attribute__((visibility("default"))) void RaiseModalDialogsWhenShown();

}  // namespace qrv
