/*
 * Finds the program's folders from the environment, the password database and /proc/self/exe, and
 * shortens paths for display. Nothing is cached, so a changed variable takes effect at the next
 * call. The per-user folders try their variables in order and end at the home folder; the writable
 * sub-folder builds on both the program folder and the configuration folder.
 */
#include "platform/paths.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "platform/file_util.h"

namespace platform {

namespace {
// Unset and empty variables both give an empty string, so callers pass over either to their next
// choice.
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
  // readlink adds no terminating NUL, so the string is built from the returned length.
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

namespace {
// Characters, not bytes: a UTF-8 name counts each letter once.
std::size_t Chars(const std::string& text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: C3 A9 adds one, not two.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

std::string AbbreviatedPath(const std::string& path, std::size_t maxChars, const std::string& home) {
  std::string shown = path;
  // The match must end at a slash or at the end of the path, or home /home/al would also shorten
  // /home/alice.
  if (!home.empty() && home != "/" && shown.rfind(home, 0) == 0 &&
      (shown.size() == home.size() || shown[home.size()] == '/')) {
    shown = "~" + shown.substr(home.size());
  }
  if (Chars(shown) <= maxChars) return shown;
  const std::size_t nameAt = shown.rfind('/');
  if (nameAt == std::string::npos) return shown;
  const std::string name = shown.substr(nameAt + 1);
  // The first folder: "~" or "/work" of "/work/...".
  const std::size_t firstEnd = shown.find('/', shown[0] == '/' ? 1 : 0);
  const std::string first = shown.substr(0, firstEnd);
  std::string tail = "/" + name;
  if (firstEnd >= nameAt || Chars(first + "/..." + tail) > maxChars) return name;
  // Further folders from the end while they fit.
  std::size_t end = nameAt;
  // For "/work/alpha/b/c.qrv" and 17 characters, "/b" fits exactly; the next slash found is
  // firstEnd, so the loop stops and "/work/.../b/c.qrv" results.
  while (end > firstEnd) {
    const std::size_t start = shown.rfind('/', end - 1);
    if (start == std::string::npos || start <= firstEnd) break;
    const std::string longer = shown.substr(start, end - start) + tail;
    if (Chars(first + "/..." + longer) > maxChars) break;
    tail = longer;
    end = start;
  }
  return end <= firstEnd ? first + tail : first + "/..." + tail;
}

std::string AbbreviatedPath(const std::string& path, std::size_t maxChars) {
  return AbbreviatedPath(path, maxChars, HomeFolder());
}

}  // namespace platform
