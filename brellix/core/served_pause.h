// A transfer's waits that serve the windows meanwhile: a wait for a reply
// on a link that can be asked whether data waits (or for the link's
// connect), and a pause between tries (a resend's wait, a handshake's
// back-off).
#pragma once

#include <functional>

#include "brellix/core/services.h"

namespace blx {

// Sleeps milliseconds on clock; while progress wants serving, in slices of
// its interval with a pump (no cancel) between them. No progress: one sleep.
void PauseServingWindows(Clock& clock, ProgressSink* progress, int milliseconds);

// Waits up to milliseconds on clock with select (ReadSelect's shape: 1 when
// data waits) and gives its result; while progress wants serving, in slices
// of its interval with a pump (no cancel) between them.
int SelectServingWindows(Clock& clock, ProgressSink& progress, int milliseconds,
                         const std::function<int(int milliseconds)>& select);

}  // namespace blx
