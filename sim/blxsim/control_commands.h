#pragma once
// blxsim's control commands (see README.md): one line in, reply lines out,
// the last "ok" or "error ...".
#include "sim/blxsim/blx_sim.h"

#include <string>

namespace blxsim {

std::string runControlCommand(BlxSim& sim, const std::string& line);

} // namespace blxsim
