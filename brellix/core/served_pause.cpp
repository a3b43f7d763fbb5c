#include "brellix/core/served_pause.h"

#include <cstdint>

#include "common/core/controls/served_wait.h"

namespace blx {

void PauseServingWindows(Clock& clock, ProgressSink* progress, int milliseconds) {
  // No pause to slice: the clock's own call, as it stood.
  if (milliseconds <= 0) {
    clock.Sleep(milliseconds);
    return;
  }
  // The slices slept are the pause's clock: a test's clock may move only
  // when asked to.
  std::int64_t slept = 0;
  qrv::ServedWait how{qrv::ServedWait::Kind::kSelect, [&slept] { return slept; },
                      progress ? progress->PumpIntervalMs() : 0, {}};
  if (how.sliceMs > 0) how.serve = [progress] {
    progress->PeekAndPump(false);
    return false;
  };
  qrv::WaitServingWindows(milliseconds, how, [&](int ms) {
    if (ms > 0) clock.Sleep(ms);
    slept += ms;
    return 0;
  });
}

int SelectServingWindows(Clock& clock, ProgressSink& progress, int milliseconds,
                         const std::function<int(int milliseconds)>& select) {
  const int interval = progress.PumpIntervalMs();
  qrv::ServedWait how{qrv::ServedWait::Kind::kSelect, [&clock] { return clock.NowMs(); }, interval, {}};
  // Windows that want no serving wait one piece without a pump.
  if (interval > 0) how.serve = [&progress] {
    progress.PeekAndPump(false);
    return false;
  };
  return qrv::WaitServingWindows(clock.NowMs() + milliseconds, how, select).result;
}

}  // namespace blx
