// Command line of the stand-in manager.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qrvmanager {

struct DriverRoute {
  enum class Kind { Udp, Serial } kind = Kind::Udp;
  std::string device;  // serial: "COMn" or a device path
  int baudRate = 19200;
};

struct Options {
  std::string socketPath;  // port query and relay socket
  std::string portFile;    // written with the relay number once listening
  std::map<int, DriverRoute> drivers;
  bool allowRemote = false;  // relay to addresses beyond loopback
};

// Parses argv; false with *error for a bad argument.
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error);
std::string Usage();

}  // namespace qrvmanager
