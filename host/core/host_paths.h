// Where the host finds its configuration and keeps its profile values.
#pragma once

#include <string>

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

}  // namespace qrv::host
