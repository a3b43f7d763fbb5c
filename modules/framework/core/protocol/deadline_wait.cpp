#include "modules/framework/core/protocol/deadline_wait.h"

#include <algorithm>

namespace fw {

int WaitUntil(std::int64_t endMs, const std::function<std::int64_t()>& now,
              const std::function<int(int milliseconds)>& select, ProgressScope& progress) {
  const int interval = progress.PumpIntervalMs();
  for (;;) {
    const std::int64_t left = endMs - now();
    if (left <= 0) return select(0) > 0 ? 1 : 0;
    const int slice = static_cast<int>(interval > 0 ? std::min<std::int64_t>(left, interval) : left);
    if (select(slice) > 0) return 1;
    if (progress.Pump()) return -1;
    if (interval <= 0) return 0;
  }
}

}  // namespace fw
