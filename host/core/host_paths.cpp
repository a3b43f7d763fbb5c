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

}  // namespace qrv::host
