// Starting other programs: always an argument vector, never a shell string.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (a path, or a name looked up in PATH) detached, in workDir
// when not empty. False with the reason in *error when it cannot start.
bool StartProcess(const std::vector<std::string>& argv, const std::string& workDir = "",
                  std::string* error = nullptr);

// Opens a file or address with the desktop's opener (xdg-open, or
// $QRV_OPENER for tests).
bool OpenWithDesktop(const std::string& target, std::string* error = nullptr);

}  // namespace platform
