/*
 * Builds the host's file and folder paths by joining fixed relative names to the platform's
 * program folder or shared data folder.
 */
#include "host/core/host_paths.h"

#include "platform/file_util.h"
#include "platform/paths.h"

namespace qrv::host {

std::string ModulesIniPath() {
  return platform::JoinPath(platform::ProgramFolder(), "Config/Modules.ini");
}

std::string AboutIniPath() {
  return platform::JoinPath(platform::ProgramFolder(), "Config/About.ini");
}

std::string QrvIniPath() {
  return platform::JoinPath(platform::AllUsersDataFolder(),
                            "Varnex Industrial Automation/Communication/Quorvin/Config/QRV.ini");
}

std::string ProjectOpenFolder(const std::vector<std::string>& recentProjects) {
  if (!recentProjects.empty()) {
    const std::string& last = recentProjects.front();
    // "/a/b.qrv" gives "/a". For "/b.qrv" the cut would leave nothing, hence the special case "/";
    // a name without a slash falls through to Config.
    const auto slash = last.rfind('/');
    if (slash != std::string::npos) return slash == 0 ? "/" : last.substr(0, slash);
  }
  return platform::JoinPath(platform::ProgramFolder(), "Config");
}

}  // namespace qrv::host
