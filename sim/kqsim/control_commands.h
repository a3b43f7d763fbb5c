#pragma once
// The line protocol with which tests and people steer a running simulator:
// one command a line, one or more reply lines ending with "ok" or "error ...".
#include "sim/kqsim/kq_sim.h"

namespace kqsim {

// Runs one command line; returns the reply text (lines joined with '\n').
// "quit" is the caller's business and is not handled here.
std::string runControlCommand(KqSim& sim, const std::string& line);

} // namespace kqsim
