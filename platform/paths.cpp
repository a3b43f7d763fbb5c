#include "platform/paths.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "platform/file_util.h"

namespace platform {

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}
}  // namespace

std::string ProgramPath() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

std::string ProgramFolder() {
  const std::string exe = ProgramPath();
  return exe.empty() ? std::string(".") : DirName(exe);
}

std::string UserConfigFolder() {
  if (std::string v = Env("QRV_CONFIG_HOME"); !v.empty()) return v;
  if (std::string v = Env("XDG_CONFIG_HOME"); !v.empty()) return JoinPath(v, "quorvin");
  return JoinPath(HomeFolder(), ".config/quorvin");
}

std::string AllUsersDataFolder() {
  if (std::string v = Env("QRV_DATA_HOME"); !v.empty()) return v;
  if (std::string v = Env("XDG_DATA_HOME"); !v.empty()) return v;
  return JoinPath(HomeFolder(), ".local/share");
}

std::string WritableProgramSubfolder(const std::string& relative) {
  const std::string beside = JoinPath(ProgramFolder(), relative);
  // The nearest existing folder decides: an installed program folder is
  // usually read-only for the user.
  std::string probe = beside;
  while (!DirectoryExists(probe) && DirName(probe) != probe) probe = DirName(probe);
  if (::access(probe.c_str(), W_OK) == 0) return beside;
  return JoinPath(UserConfigFolder(), relative);
}

}  // namespace platform
