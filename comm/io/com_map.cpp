/*
 * Turns a COM number into a device path by trying the environment, the map file and a fixed rule
 * in turn, and taking the first answer that is not empty. The file is read anew at each lookup
 * that gets that far, so an edit counts from the next call.
 */
#include "comm/io/com_map.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "comm/io/knobs.h"
#include "platform/file_util.h"
#include "platform/paths.h"

namespace comm::io {
namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The first line for the port wins and later duplicates are not looked at. An empty value there
// ends the search too, and the caller then takes the default device.
std::string FromMapFile(int port) {
  const auto bytes = platform::ReadFileBytes(ComMapFilePath());
  if (!bytes) return {};
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // A key that is no COM name gives -1, which never matches, as ComPortDevice lets only 1 to 255
    // through.
    if (ComPortNumber(Trim(line.substr(0, eq))) == port) return Trim(line.substr(eq + 1));
  }
  return {};
}

}  // namespace

std::string ComMapFilePath() {
  return platform::JoinPath(platform::UserConfigFolder(), "commap.ini");
}

int ComPortNumber(const std::string& name) {
  std::string n = Trim(name);
  // Leaves one to three digits, so value stays below 1000: "COM007" gives 7, "COM256" gives -1.
  if (n.size() < 4 || n.size() > 6) return -1;
  for (int i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(n[i])) != "COM"[i]) return -1;
  }
  int value = 0;
  for (std::size_t i = 3; i < n.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(n[i]))) return -1;
    value = value * 10 + (n[i] - '0');
  }
  return value >= 1 && value <= 255 ? value : -1;
}

std::string ComPortDevice(int port) {
  if (port < 1 || port > 255) return {};
  if (std::string env = KnobText(kComPortVariablePrefix + std::to_string(port)); !env.empty()) return env;
  std::string mapped = FromMapFile(port);
  if (!mapped.empty()) return mapped;
  return "/dev/ttyS" + std::to_string(port - 1);
}

}  // namespace comm::io
