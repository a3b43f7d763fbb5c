// blxsim: a simulated controller with BLX serial communication modules.
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/control_commands.h"
#include "sim/common/serve_simulator.h"
#include "sim/common/text_config.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

const char* const kUsage =
    "usage: blxsim --profile FILE [--pty] [--modbus-tcp PORT|off] [--udp PORT|off]\n"
    "              [--search PORT|off] [--address 127.x.y.z]\n"
    "              [--log FILE] [--control SOCKET] [--time-limit SECONDS]\n";

// What the command line sets; sim goes to the simulator unchanged, the control socket and the time
// limit to the serving loop.
struct Options {
    std::string profile;
    blxsim::BlxSimOptions sim;
    std::string controlSocket;
    int timeLimitSeconds = 600;
};

// "off" switches an endpoint off; a number is its port (0: any free one).
bool endpoint(const std::string& value, bool* on, std::uint16_t* port) {
    // The port keeps its former value here, as it has no meaning while the endpoint is off.
    if (value == "off") {
        *on = false;
        return true;
    }
    auto n = simcommon::parseNumber(value, 65535);
    if (!n) return false;
    *on = true;
    *port = static_cast<std::uint16_t>(*n);
    return true;
}

// The error text is also the result: it must be empty on entry, and parse succeeds if it still is
// at the end.
bool parse(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on, so that the loop does not take the value for an option.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--pty") {
            o->sim.pty = true;
            continue;
        }
        // Names are checked before values, so an unknown last argument is reported as unknown, not
        // as lacking a value. A new option needs an entry here and a branch below: without the
        // branch its value would be read as the time limit.
        if (a != "--profile" && a != "--modbus-tcp" && a != "--udp" && a != "--log" && a != "--control" &&
            a != "--time-limit" && a != "--search" && a != "--address") {
            *error = "unknown argument " + a;
            return false;
        }
        if (!(v = value())) {
            *error = a + " needs a value";
            return false;
        }
        bool ok = true;
        if (a == "--profile") o->profile = v;
        else if (a == "--modbus-tcp") ok = endpoint(v, &o->sim.modbusTcp, &o->sim.modbusTcpPort);
        else if (a == "--udp") ok = endpoint(v, &o->sim.udp, &o->sim.udpPort);
        else if (a == "--search") ok = endpoint(v, &o->sim.search, &o->sim.searchPort);
        else if (a == "--address") o->sim.address = v;
        else if (a == "--log") o->sim.logFile = v;
        else if (a == "--control") o->controlSocket = v;
        else if (auto n = simcommon::parseNumber(v, 86400); n && *n > 0) o->timeLimitSeconds = static_cast<int>(*n);
        else ok = false;
        // "--time-limit 0" ends here, as does any number above 86400.
        if (!ok) {
            *error = "bad value for " + a;
            return false;
        }
    }
    if (o->profile.empty()) *error = "--profile is required";
    return error->empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse(argc, argv, &options, &error)) {
        std::fprintf(stderr, "blxsim: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // The profile is loaded when serveSimulator calls the first function, not before. That
    // function holds options by reference, which works because options lives in main until the
    // call returns.
    return simcommon::serveSimulator(
        "blxsim", options.controlSocket, options.timeLimitSeconds,
        [&options] { return std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(options.profile), options.sim); },
        [](blxsim::BlxSim& sim, const std::string& line) { return blxsim::runControlCommand(sim, line); });
}
