/*
 * Lists the COM numbers from 1 to 255 whose mapped device is present, in rising order, adding the
 * device's stable name where one exists.
 */
#include "comm/com_ports.h"

#include <filesystem>
#include <fstream>

#include "comm/io/com_map.h"

namespace comm {
namespace {

namespace fs = std::filesystem;

// A /dev/ttyS node exists for every possible UART; sysfs says whether a
// port is really there (type 0 is "unknown").
bool IsPresent(const std::string& device) {
  std::error_code ec;
  if (!fs::exists(device, ec)) return false;
  const std::string name = fs::path(device).filename();
  // For other devices, such as ttyUSB0, the node's existence is enough.
  if (name.rfind("ttyS", 0) != 0) return true;
  std::ifstream type("/sys/class/tty/" + name + "/type");
  int value = 0;
  // A type file that is missing or unreadable counts as no port.
  return (type >> value) && value != 0;
}

// Entries in by-id are symbolic links, so both sides are resolved before comparing. Without that
// folder the loop has no entries and the name stays empty.
std::string StableName(const std::string& device) {
  std::error_code ec;
  const fs::path target = fs::canonical(device, ec);
  if (ec) return "";
  for (const auto& entry : fs::directory_iterator("/dev/serial/by-id", ec)) {
    std::error_code inner;
    if (fs::canonical(entry.path(), inner) == target && !inner) return entry.path().filename();
  }
  return "";
}

}  // namespace

std::vector<std::string> ListComPorts() {
  std::vector<std::string> ports;
  for (int n = 1; n <= 255; ++n) {
    const std::string device = io::ComPortDevice(n);
    if (device.empty() || !IsPresent(device)) continue;
    std::string entry = "COM" + std::to_string(n);
    if (const std::string stable = StableName(device); !stable.empty()) entry += " (" + stable + ")";
    ports.push_back(entry);
  }
  return ports;
}

}  // namespace comm
