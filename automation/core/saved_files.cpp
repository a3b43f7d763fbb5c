/*
 * Builds and checks the names of a walk's saved files by string work alone, apart from reading one
 * environment variable; nothing here touches the disk.
 */
#include "automation/core/saved_files.h"

#include <cctype>
#include <cstdlib>

namespace qrv::explore {

std::string WalkFolder() {
  const char* folder = std::getenv("QRV_EXPLORE_FOLDER");
  // Trailing slashes go because callers append their own, but a lone "/" stays.
  std::string path = folder ? folder : "";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string FilterExtension(const std::string& filter) {
  // The first "*.<letters and digits>" that no other wildcard follows.
  for (std::size_t at = filter.find("*."); at != std::string::npos; at = filter.find("*.", at + 1)) {
    // For "Project (*.blx)" the scan stops at ")" and gives ".blx"; for "log*.t?t" it stops at
    // "?", so that match is passed over.
    std::size_t end = at + 2;
    while (end < filter.size() && std::isalnum(static_cast<unsigned char>(filter[end]))) ++end;
    if (end > at + 2 && (end == filter.size() || (filter[end] != '*' && filter[end] != '?')))
      return filter.substr(at + 1, end - at - 1);
  }
  return "";
}

std::string NewFilePath(const std::string& folder, const std::string& filter, int step) {
  return folder + "/explore-" + std::to_string(step) + FilterExtension(filter);
}

bool InFolder(const std::string& folder, const std::string& path) {
  // The length test comes first so that the index below stays in range; the slash test keeps
  // "/walkway/a" out of "/walk".
  if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
      path[folder.size()] != '/')
    return false;
  const std::string name = path.substr(folder.size() + 1);
  return name.find('/') == std::string::npos && name != "." && name != "..";
}

std::string NotSaved(const std::string& path, const std::string& after, const SavedDifference& difference) {
  return "not saved: '" + path.substr(path.find_last_of('/') + 1) + "' " + after + ": " + difference.record + ": " +
         difference.field + ": held " + difference.held + ", the file holds " + difference.saved;
}

}  // namespace qrv::explore
