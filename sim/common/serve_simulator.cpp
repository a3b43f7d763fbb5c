/*
 * Turns SIGINT and SIGTERM into a flag that the serving loop checks, as a handler may do little
 * more than set one.
 */
#include "sim/common/serve_simulator.h"

#include <signal.h>

namespace simcommon {
namespace {

volatile sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

} // namespace

void catchStopSignals() {
    signal(SIGINT, onSignal);
    signal(SIGTERM, onSignal);
    signal(SIGPIPE, SIG_IGN);
}

bool stopAsked() { return g_stop != 0; }

} // namespace simcommon
