// A toolkit file chooser answered as a user who saves and opens: a save
// goes to a new file of the walk's own folder, an open picks a file the walk
// saved there; never a file outside that folder
// (automation/core/saved_files.h). The chooser is the toolkit's own
// dialog (no wx window stands for it: explore_toolkit_dialogs.h).
#pragma once

#include <string>
#include <vector>

namespace qrv::explore {

// Whether the toolkit dialog is a file chooser, and whether it saves.
bool IsFileChooser(void* dialog);
bool ChooserSaves(void* chooser);

// The file to answer the chooser with at the step: a new one for a save
// (kept in saved), for an open one of saved still there (variant picks);
// "" when the walk has no folder, or nothing to open yet.
std::string WalkFileFor(void* chooser, int step, int variant, std::vector<std::string>& saved);

// The chooser given the file and accepted, as its Save or Open button does,
// once it has taken the file (the toolkit reads the folder first).
void AcceptFile(void* chooser, const std::string& path);
// A chooser's answer still on its way: no step is taken meanwhile.
bool ChooserAnswering();

}  // namespace qrv::explore
