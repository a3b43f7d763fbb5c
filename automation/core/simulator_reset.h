// A simulator put back as it started (its control line "reset", on its
// control socket), so that each program run of a walk meets the simulated
// devices as the first run did, whatever an earlier run wrote to them.
#pragma once

#include <string>

namespace qrv::explore {

// Sends "reset" on the simulator's unix control socket and waits for its
// "ok" until timeoutMs have passed. "" when it answered ok; else what went
// wrong (no socket, no answer in time, an "error ..." answer).
std::string ResetSimulator(const std::string& controlSocket, int timeoutMs);

}  // namespace qrv::explore
