// Where the host finds its configuration and keeps its profile values.
#pragma once

#include <string>
#include <vector>

namespace qrv::host {

// Settings-store key of the host's profile (value LanguageID lies directly under it).
inline constexpr const char* kProfileKey = "Software\\Varnex\\Quorvin";
inline constexpr const char* kLanguageValue = "LanguageID";
inline constexpr int kDefaultLanguageId = 1033;

std::string ModulesIniPath();  // program folder / Config/Modules.ini
std::string AboutIniPath();    // program folder / Config/About.ini
// The shared link settings file below the all-users data folder. The folder
// is neither created nor tested here; the writer creates it.
std::string QrvIniPath();
// The folder the project Open chooser starts in: that of the most recent
// project (recentProjects[0]), else the program's Config folder, where the
// empty project Empty.qrv ships for the first save.
std::string ProjectOpenFolder(const std::vector<std::string>& recentProjects);

}  // namespace qrv::host
