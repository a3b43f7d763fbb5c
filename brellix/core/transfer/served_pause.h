// A transfer's pause between tries (a resend's wait, a handshake's back-off)
// that serves the windows meanwhile, as the reply waits do.
#pragma once

#include "brellix/core/services.h"

namespace blx {

// Sleeps milliseconds on clock; while progress wants serving, in slices of
// its interval with a pump (no cancel) between them. No progress: one sleep.
void PauseServingWindows(Clock& clock, ProgressSink* progress, int milliseconds);

}  // namespace blx
