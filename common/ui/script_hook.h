// Test automation of a program. When QRV_TEST_SCRIPT names a file, its
// lines (blank lines and lines starting with # skipped) run one per idle
// turn after start-up, each "<command> <rest>". Built in:
//   waitfor <path>      wait until a file exists
//   screenshot <path>   save a picture of the screen (imagemagick import)
// Every other command is the program's own, registered with Add before
// StartFromEnvironment. An unknown command is reported on stderr.
// Without the variable nothing of this runs.
#pragma once

#include <functional>
#include <string>

namespace qrv {

class ScriptHook {
 public:
  using Command = std::function<void(const std::string& rest)>;
  static void Add(const std::string& name, Command command);
  // False when no script is named.
  static bool StartFromEnvironment();
  static void Screenshot(const std::string& path);
};

}  // namespace qrv
