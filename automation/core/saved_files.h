// The files a walk saves through the toolkit's file choosers, without a
// window: they go into the walk's own folder under new names, and the open
// choosers pick among them, never a file outside that folder. What a saved
// file holds otherwise than the program held is a finding.
#pragma once

#include <string>

namespace qrv::explore {

// The walk's own folder (QRV_EXPLORE_FOLDER); "" when the walk has none:
// its choosers are then only cancelled.
std::string WalkFolder();

// The first extension the filter names, with its dot ("Project (*.blx)"
// gives ".blx"; "*.*", "log*.t?t" or none, "").
std::string FilterExtension(const std::string& filter);

// The new file of a save at the step: "explore-<step>" in the folder, with
// the first extension the chooser's filter names ("Project (*.blx)" gives
// "explore-12.blx"; "*.*" or none, no extension).
std::string NewFilePath(const std::string& folder, const std::string& filter, int step);

// Whether the path names a file right inside the folder.
bool InFolder(const std::string& folder, const std::string& path);

// Where a saved file, read back, differs from the project the program held.
struct SavedDifference {
  std::string record;  // the record, as the program names it
  std::string field;
  std::string held;  // in the program
  std::string saved;  // in the file read back
};

// The finding: after a save ("saved") or after the saved file was opened
// again ("opened"), the file and what the program holds differ.
std::string NotSaved(const std::string& path, const std::string& after, const SavedDifference& difference);

}  // namespace qrv::explore
