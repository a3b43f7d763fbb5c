// kqsim: simulated devices for trying the tools and for end-to-end tests.
#include "sim/common/serve_simulator.h"
#include "sim/kqsim/app/program_options.h"
#include "sim/kqsim/control_commands.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace kqsim;

// Exit code 2 means a bad or incomplete command line; otherwise the code comes from
// serveSimulator, or is 0 after help.
int main(int argc, char** argv) {
    ProgramOptions options;
    try {
        options = parseProgramOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kqsim: %s\n%s", e.what(), kUsage);
        return 2;
    }
    if (options.help || options.profiles.empty()) {
        // Help that was asked for goes to stdout as a success; a missing profile prints the same
        // text as an error.
        std::fputs(kUsage, options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
    return simcommon::serveSimulator(
        "kqsim", options.controlSocket, options.timeLimitSeconds,
        [&options] {
            // One profile file may describe several devices, and its overrides and pty flag apply
            // to each of them.
            auto sim = std::make_unique<KqSim>(options.sim);
            for (const auto& p : options.profiles)
                for (const auto& device : loadProfileFile(p.path, p.overrides)) sim->addDevice(device, p.pty);
            return sim;
        },
        [](KqSim& sim, const std::string& line) { return runControlCommand(sim, line); });
}
