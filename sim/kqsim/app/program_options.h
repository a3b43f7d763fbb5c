#pragma once
// Command line of the kqsim program.
#include "sim/kqsim/kq_sim.h"

namespace kqsim {

struct ProfileArgument {
    std::string path;
    std::vector<std::string> overrides;  // key=value after the path, comma-separated
    bool pty = false;                    // "pty" among them gives each device a terminal
};

struct ProgramOptions {
    KqSimOptions sim;
    std::vector<ProfileArgument> profiles;
    std::string controlSocket;
    int timeLimitSeconds = 600;
    bool help = false;
};

// Throws std::runtime_error with a usage hint on bad arguments.
ProgramOptions parseProgramOptions(int argc, char** argv);
extern const char* const kUsage;

} // namespace kqsim
