// The wait of a search pass for the next datagram: it ends at the pass's
// deadline whatever arrives, and serves the progress window meanwhile.
#pragma once

#include <cstdint>
#include <functional>

#include "modules/framework/core/document/module_ui.h"

namespace fw {

// Waits with select (ReadSelect's shape: above 0 when data waits within the
// milliseconds) until endMs on now's clock: 1 data waits, 0 the time is
// over, -1 the user cancelled. Past the deadline only what already waits is
// taken (a slow reader must not lose replies that came in time); the
// caller's count of replies bounds that. While the window wants serving the
// wait goes in slices of its interval.
int WaitUntil(std::int64_t endMs, const std::function<std::int64_t()>& now,
              const std::function<int(int milliseconds)>& select, ProgressScope& progress);

}  // namespace fw
