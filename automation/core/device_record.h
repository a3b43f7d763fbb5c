// The simulated devices' records as a user's writes left them, read through
// the simulator's control socket ("devices", then "block <dev> <id>" for
// every block id a module type has): what the landed-value oracle compares
// with what a sheet showed when it was applied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrv::explore {

using Bytes = std::vector<std::uint8_t>;

// Every block of every device, in the device's order; error says why none
// could be read (no socket, no answer within timeoutMs in all).
std::vector<Bytes> ReadDeviceBlocks(const std::string& controlSocket, int timeoutMs, std::string& error);

// The answer to one control line ("log", "log-clear"), up to its "ok";
// empty with error set when there was none within timeoutMs.
std::string AskDevices(const std::string& controlSocket, const std::string& command, int timeoutMs,
                       std::string& error);

// A "block" answer's bytes ("0A FF ...", then "ok"); empty for an error.
Bytes BlockBytes(const std::string& reply);

// The number of devices a "devices" answer lists (a line each before "ok").
int DeviceCount(const std::string& reply);

}  // namespace qrv::explore
