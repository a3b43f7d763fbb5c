#pragma once
// Profiles of a controller and its modules, in the simulators' profile text
// format (see README.md): [controller] and one [module] section each.
#include "sim/blxsim/blx_controller.h"

#include <string>

namespace blxsim {

// Throws simcommon::ConfigError with the line number. Files a profile names
// (preload) are found beside it.
ControllerSetup parseProfile(const std::string& text, const std::string& folder = ".");
ControllerSetup loadProfileFile(const std::string& path);

// A port history block as the module keeps it: head, tail, frame count and
// the ring (2048 bytes, 2042 for series 2) with three recorded frames;
// wrapped puts them across the ring's end.
Bytes historyBlock(int series, bool wrapped);

} // namespace blxsim
