#include "modules/framework/core/protocol/deadline_wait.h"

#include "common/core/controls/served_wait.h"

namespace fw {

int WaitUntil(std::int64_t endMs, const std::function<std::int64_t()>& now,
              const std::function<int(int milliseconds)>& select, ProgressScope& progress) {
  const qrv::ServedWait how{qrv::ServedWait::Kind::kSelect, now, progress.PumpIntervalMs(),
                            [&progress] { return progress.Pump(); }};
  const qrv::ServedWaitResult waited = qrv::WaitServingWindows(endMs, how, select);
  if (waited.cancelled) return -1;
  return waited.result > 0 ? 1 : 0;
}

}  // namespace fw
