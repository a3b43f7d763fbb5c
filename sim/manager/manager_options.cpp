/*
 * Turns the command line into Options for the relay. ParseOptions() walks the arguments once and
 * hands each --driver value to ParseDriver(), which adds a route under its numeric ID. The first
 * bad argument ends parsing with a text in *error; what was parsed before it stays in *options.
 */
#include "sim/manager/manager_options.h"

#include <cstdlib>

#include "comm/manager_query.h"

namespace qrvmanager {
namespace {

// The whole text must be a number: "12x" fails because strtol stops at the x. A number too large
// for long comes back as the largest long and fails the range check.
bool ToInt(const std::string& text, int low, int high, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < low || v > high) return false;
  *value = static_cast<int>(v);
  return true;
}

// "ID=udp" or "ID=serial:DEVICE[@BAUD]".
bool ParseDriver(const std::string& text, Options* options, std::string* error) {
  std::size_t eq = text.find('=');
  int id = 0;
  if (eq == std::string::npos || !ToInt(text.substr(0, eq), 0, 65535, &id)) {
    *error = "bad --driver " + text;
    return false;
  }
  std::string route = text.substr(eq + 1);
  DriverRoute r;
  if (route == "udp") {
    r.kind = DriverRoute::Kind::Udp;
  } else if (route.rfind("serial:", 0) == 0) {
    r.kind = DriverRoute::Kind::Serial;
    r.device = route.substr(7);
    // For "serial:COM3@9600" the '@' is at 4: 9600 becomes the baud rate and the device is cut to
    // "COM3". Without '@' the rate stays 19200.
    std::size_t at = r.device.find('@');
    if (at != std::string::npos) {
      if (!ToInt(r.device.substr(at + 1), 1, 4000000, &r.baudRate)) {
        *error = "bad baud rate in --driver " + text;
        return false;
      }
      r.device.resize(at);
    }
    if (r.device.empty()) {
      *error = "no device in --driver " + text;
      return false;
    }
  } else {
    *error = "bad route in --driver " + text;
    return false;
  }
  // A later --driver with the same ID replaces the earlier one.
  options->drivers[id] = r;
  return true;
}

}  // namespace

std::string Usage() {
  return "usage: qrvmanager [--socket PATH] [--port-file PATH]\n"
         "                  [--driver ID=udp | --driver ID=serial:COMn|/dev/..[@BAUD]]...\n"
         "                  [--allow-remote]\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error) {
  // Set before the loop so that --socket can override it.
  options->socketPath = comm::ManagerSocketPath();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not take it for an option.
    auto next = [&](std::string* value) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      *value = args[++i];
      return true;
    };
    std::string value;
    if (a == "--socket") {
      if (!next(&options->socketPath)) return false;
    } else if (a == "--port-file") {
      if (!next(&options->portFile)) return false;
    } else if (a == "--driver") {
      if (!next(&value) || !ParseDriver(value, options, error)) return false;
    } else if (a == "--allow-remote") {
      options->allowRemote = true;
    } else {
      *error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

}  // namespace qrvmanager
