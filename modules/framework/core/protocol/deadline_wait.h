// The waits on a device that serve the windows meanwhile: a search pass's
// wait for the next datagram, which ends at the pass's deadline whatever
// arrives, and a transaction's wait for a reply and its pauses between tries.
#pragma once

#include <cstdint>
#include <functional>

#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/protocol/device_link.h"

namespace fw {

// Waits with select (ReadSelect's shape: above 0 when data waits within the
// milliseconds) until endMs on now's clock: 1 data waits, 0 the time is
// over, -1 the user cancelled. Past the deadline only what already waits is
// taken (a slow reader must not lose replies that came in time); the
// caller's count of replies bounds that. While the window wants serving the
// wait goes in slices of its interval.
int WaitUntil(std::int64_t endMs, const std::function<std::int64_t()>& now,
              const std::function<int(int milliseconds)>& select, ProgressScope& progress);

// A transaction's wait for a reply within milliseconds, with select in
// ReadSelect's shape: its result, above 0 when data waits. While the sink
// wants serving the wait goes in slices of its interval, each counted as
// spent, and the windows are served between them (sink.Serve: no cancel).
int SelectServing(int milliseconds, const std::function<int(int milliseconds)>& select, ProgressSink& sink);

// A transaction's pause of milliseconds on the pacer, served the same way.
void PauseServing(int milliseconds, Pacer& pacer, ProgressSink& sink);

// One turn of that serving between two receives that wait on their own (a
// serial line's, which cannot be asked whether data waits): a device that
// keeps sending other replies holds the window no longer than one receive.
void ServeBetweenReceives(ProgressSink& sink);

// Whether the window's thread is inside one of these transaction waits: a
// page's timer, served meanwhile, must not start an exchange in the middle
// of another.
bool WaitingOnDevice();

}  // namespace fw
