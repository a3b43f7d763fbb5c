#pragma once
// How a simulator program runs once its options are read: SIGINT and SIGTERM
// ask it to stop (SIGPIPE is ignored), the simulator is made and started,
// its ready line printed, control lines served until a stop, "quit" or the
// time limit, then it is stopped with "<name> stopped". An exception ends
// it with "<name>: <what>" on standard error and status 1.
#include "sim/common/control_server.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace simcommon {

// Catches the signals that ask the program to stop.
void catchStopSignals();
bool stopAsked();

// make() returns the simulator (a pointer to it, not started);
// command(sim, line) runs one control line.
template <class Make, class Command>
int serveSimulator(const char* name, const std::string& controlSocket, int timeLimitSeconds, Make make,
                   Command command) {
    catchStopSignals();
    try {
        auto sim = make();
        sim->start();
        ControlServer control([&sim, &command](const std::string& line) { return command(*sim, line); });
        if (!controlSocket.empty()) control.listen(controlSocket);
        std::printf("%s\n", sim->readyLine().c_str());
        std::fflush(stdout);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
        while (!stopAsked() && std::chrono::steady_clock::now() < deadline && control.serveOnce(200)) {}
        sim->stop();
        std::printf("%s stopped\n", name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    return 0;
}

} // namespace simcommon
