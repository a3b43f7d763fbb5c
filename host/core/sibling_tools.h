// The maker's other PC tools, the project tool and the help files. Tools are
// found through their App Paths registration in the machine settings and
// started with an argument vector; help and revision history are files
// handed to the desktop's opener.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/core/app/app_paths.h"

namespace qrv::host {

enum SiblingCommandId : int {
  ID_LAUNCH_DOMVEX = 15255,
  ID_LAUNCH_QUELLARO = 15256,
  ID_LAUNCH_FENDRIX = 15257,
  ID_LAUNCH_KOLBRANE = 15258,
  ID_LAUNCH_PEXMURADE = 15259,
  ID_LAUNCH_BRELLIX = 15260,
  ID_OPEN_HELP_MANUAL = 15400,
  ID_OPEN_REVISION_HISTORY = 15401,
};

struct LaunchPlan {
  std::vector<std::string> argv;
  std::string workingFolder;  // empty: the host's own
};

// What a tool command starts; nullopt when its tool is not registered.
// languageId is the host's language for this run.
std::optional<LaunchPlan> PlanSiblingLaunch(int commandId, int languageId);

// Starts the plan's program; a failure is not reported to the user.
bool RunLaunchPlan(const LaunchPlan& plan);

// Help manual (15400) or revision history (15401) in the language's
// version, beside the program folder's parent; empty for other commands.
std::string HelpDocumentPath(int commandId, int languageId, const std::string& programFolder);
// What the user is told when that document is not there (one not shipped),
// else nothing: the desktop's opener said so only on its error output.
std::optional<std::string> MissingHelpDocumentText(const std::string& path);

}  // namespace qrv::host
