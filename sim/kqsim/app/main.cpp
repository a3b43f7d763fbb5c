// kqsim: simulated devices for trying the tools and for end-to-end tests.
#include "sim/common/control_server.h"
#include "sim/kqsim/app/program_options.h"
#include "sim/kqsim/control_commands.h"

#include <signal.h>

#include <chrono>
#include <cstdio>

using namespace kqsim;

namespace {

volatile sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

} // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    try {
        options = parseProgramOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kqsim: %s\n%s", e.what(), kUsage);
        return 2;
    }
    if (options.help || options.profiles.empty()) {
        std::fputs(kUsage, options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
    signal(SIGINT, onSignal);
    signal(SIGTERM, onSignal);
    signal(SIGPIPE, SIG_IGN);

    try {
        KqSim sim(options.sim);
        for (const auto& p : options.profiles)
            for (const auto& device : loadProfileFile(p.path, p.overrides)) sim.addDevice(device, p.pty);
        sim.start();
        simcommon::ControlServer control([&sim](const std::string& line) { return runControlCommand(sim, line); });
        if (!options.controlSocket.empty()) control.listen(options.controlSocket);
        std::printf("%s\n", sim.readyLine().c_str());
        std::fflush(stdout);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeLimitSeconds);
        while (!g_stop && std::chrono::steady_clock::now() < deadline && control.serveOnce(200)) {}
        sim.stop();
        std::printf("kqsim stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kqsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
