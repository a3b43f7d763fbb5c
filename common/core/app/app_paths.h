// A program's App Paths registration in the machine settings: where the
// maker's tools, the host and Brellix are installed.
#pragma once

#include <string>

namespace qrv {

// "SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\" + program.
std::string AppPathsKey(const std::string& programFileName);

// The registered value of a program: valueName "Path" gives its folder, an
// empty name the key's default value (its full path). Empty when the key or
// the value is missing, or the value is not a text of at most 1023 bytes.
std::string LookupAppPath(const std::string& programFileName, const std::string& valueName);

}  // namespace qrv
