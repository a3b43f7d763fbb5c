// The toolkit's own file chooser, which no wx window stands for: what it
// shows, and a file given to it as a user picks or names one.
#pragma once

#include <string>

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// Whether the dialog is a file chooser, and whether it saves.
bool IsFileChooser(GtkWidget* dialog);
bool ChooserSaves(GtkWidget* chooser);

// The file the chooser has now (its folder and name, or its selection); ""
// without one.
std::string ChosenFile(GtkWidget* chooser);

// The name of the filter it shows ("Brellix Project (*.blx)"); "" without one.
std::string ChooserFilterName(GtkWidget* chooser);

// A save chooser goes to path's folder with its name typed in; an open
// chooser selects the file (once it has read the folder).
void GiveChooserFile(GtkWidget* chooser, const std::string& path);

}  // namespace qrv::toolkit
