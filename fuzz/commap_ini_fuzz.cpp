// commap.ini, the map of COM port numbers to device paths ("COM3=/dev/ttyUSB0"
// lines, '#' and ';' comments, section lines skipped): each port a line
// names maps to the first such line's path, trimmed; a port no line names
// (or whose line has an empty path) keeps /dev/ttyS<n-1>. The expected
// values come from this target's own reading of the lines.
#include <cstdlib>
#include <sstream>
#include <string>

#include "comm/io/com_map.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"

namespace {

std::string Trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// "COMn" in any case, n 1-255, else 0.
int Port(const std::string& name) {
  if (name.size() < 4 || name.size() > 6) return 0;
  for (int i = 0; i < 3; ++i)
    if ((name[i] & ~0x20) != "COM"[i]) return 0;
  int n = 0;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n >= 1 && n <= 255 ? n : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    // The map file lies in the user's configuration folder: ours; no port
    // is taken from the environment.
    setenv("QRV_CONFIG_HOME", fuzz::TempFolder().c_str(), 1);
    for (int n = 1; n <= 255; ++n) unsetenv(("QRV_COM" + std::to_string(n)).c_str());
    return true;
  }();
  (void)ready;
  fuzz::WriteTempFile("commap.ini", data, size);
  FUZZ_CHECK(comm::io::ComMapFilePath() == fuzz::TempFolder() + "/commap.ini");

  std::string expected[256];
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  int asked = 0;
  while (std::getline(lines, line) && asked < 8) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const int port = Port(Trim(line.substr(0, eq)));
    FUZZ_CHECK(comm::io::ComPortNumber(line.substr(0, eq)) == (port ? port : -1));
    if (!port || !expected[port].empty()) continue;
    expected[port] = Trim(line.substr(eq + 1));
    if (expected[port].empty()) expected[port] = "/dev/ttyS" + std::to_string(port - 1);
    FUZZ_CHECK(comm::io::ComPortDevice(port) == expected[port]);
    ++asked;
  }
  FUZZ_CHECK(comm::io::ComPortDevice(0).empty() && comm::io::ComPortDevice(256).empty());
  return 0;
}
