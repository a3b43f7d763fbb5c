#include "host/core/sibling_tools.h"

#include <filesystem>

#include "common/core/app/app_paths.h"
#include "platform/file_util.h"
#include "platform/process.h"

namespace qrv::host {
namespace {

constexpr int kLangChineseTraditional = 1028;
constexpr int kLangChineseSimplified = 2052;

// Registrations keep the Windows file names ("Domvex.exe"); the programs
// installed here carry no extension.
std::string InstalledProgramName(const std::string& programFileName) {
  const std::string ext = ".exe";
  if (programFileName.size() > ext.size() &&
      programFileName.compare(programFileName.size() - ext.size(), ext.size(), ext) == 0) {
    return programFileName.substr(0, programFileName.size() - ext.size());
  }
  return programFileName;
}

// A tool lives one folder above its registered folder ("..\" + name).
std::string ProgramBesideFolder(const std::string& folder, const std::string& programFileName) {
  return (std::filesystem::path(folder) / ".." / InstalledProgramName(programFileName))
      .lexically_normal()
      .string();
}

LaunchPlan StandardStart(const std::string& folder, const std::string& programFileName) {
  return {{ProgramBesideFolder(folder, programFileName), "-show"}, folder};
}

// The first of the names whose registration has a folder: (name, folder).
std::optional<std::pair<std::string, std::string>> FirstRegistered(
    const std::vector<std::string>& names) {
  for (const auto& name : names) {
    std::string folder = LookupAppPath(name, "Path");
    if (!folder.empty()) return std::make_pair(name, folder);
  }
  return std::nullopt;
}

std::optional<LaunchPlan> StandardStartOfFirst(const std::vector<std::string>& names) {
  auto found = FirstRegistered(names);
  if (!found) return std::nullopt;
  return StandardStart(found->second, found->first);
}

std::vector<std::string> FendrixNames() {
  std::vector<std::string> names;
  for (int version = 250; version >= 245; --version) {
    names.push_back("Fendrix_V" + std::to_string(version) + ".exe");
  }
  names.push_back("Fendrix.exe");
  return names;
}

}  // namespace

std::optional<LaunchPlan> PlanSiblingLaunch(int commandId, int languageId) {
  switch (commandId) {
    case ID_LAUNCH_DOMVEX:
      return StandardStartOfFirst({"Domvex.exe"});
    case ID_LAUNCH_QUELLARO:
      return StandardStartOfFirst({"Quellaro.exe", "Tarnwel.exe"});
    case ID_LAUNCH_FENDRIX: {
      // Whichever registration gave the folder, the program started is Fendrix.
      auto found = FirstRegistered(FendrixNames());
      if (!found) return std::nullopt;
      return StandardStart(found->second, "Fendrix.exe");
    }
    case ID_LAUNCH_KOLBRANE:
      return StandardStartOfFirst({"Kolbrane.exe"});
    case ID_LAUNCH_PEXMURADE: {
      const std::string direct = LookupAppPath("Pexmu_Rade_V5.exe", "");
      if (!direct.empty()) return LaunchPlan{{direct}, ""};
      return StandardStartOfFirst({"Pexmu_Rade.exe", "Pexmurade.exe"});
    }
    case ID_LAUNCH_BRELLIX: {
      const std::string folder = LookupAppPath("Quorvin.exe", "Path");
      if (folder.empty()) return std::nullopt;
      // The language as one argument of its own: an argument vector needs
      // no quotes (they would reach the project tool as part of the text).
      return LaunchPlan{{ProgramBesideFolder(folder, "Brellix.exe"), std::to_string(languageId)},
                        folder};
    }
    default:
      return std::nullopt;
  }
}

bool RunLaunchPlan(const LaunchPlan& plan) {
  return platform::StartProcess(plan.argv, plan.workingFolder);
}

std::string HelpDocumentPath(int commandId, int languageId, const std::string& programFolder) {
  const bool cht = languageId == kLangChineseTraditional;
  const bool chs = languageId == kLangChineseSimplified;
  std::string relative;
  if (commandId == ID_OPEN_HELP_MANUAL) {
    // The manual is HTML here; the file names keep their language suffixes.
    relative = cht ? "Help/Quorvin_CHT.html" : chs ? "Help/Quorvin_CHS.html" : "Help/Quorvin_ENG.html";
  } else if (commandId == ID_OPEN_REVISION_HISTORY) {
    relative = cht   ? "UserManual/Quorvin Revision History-TC.pdf"
               : chs ? "UserManual/Quorvin Revision History-SC.pdf"
                     : "UserManual/Quorvin Revision History-EN.pdf";
  } else {
    return {};
  }
  return (std::filesystem::path(programFolder) / ".." / relative).lexically_normal().string();
}

std::optional<std::string> MissingHelpDocumentText(const std::string& path) {
  if (platform::FileExists(path)) return std::nullopt;
  return "Cannot open \"" + path + "\": the file does not exist.";
}

}  // namespace qrv::host
