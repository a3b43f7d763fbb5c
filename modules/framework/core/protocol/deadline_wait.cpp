#include "modules/framework/core/protocol/deadline_wait.h"

#include "common/core/controls/served_wait.h"
#include "platform/process_state/process_state.h"

namespace fw {

int WaitUntil(std::int64_t endMs, const std::function<std::int64_t()>& now,
              const std::function<int(int milliseconds)>& select, ProgressScope& progress) {
  const qrv::ServedWait how{qrv::ServedWait::Kind::kSelect, now, progress.PumpIntervalMs(),
                            [&progress] { return progress.Pump(); }};
  const qrv::ServedWaitResult waited = qrv::WaitServingWindows(endMs, how, select);
  if (waited.cancelled) return -1;
  return waited.result > 0 ? 1 : 0;
}

namespace {

// While it lives the thread waits on a device. The count is the process's
// (each module library links its own copy of this file).
struct DeviceWait {
  DeviceWait() { ++platform::DeviceWaitsOfThisThread(); }
  ~DeviceWait() { --platform::DeviceWaitsOfThisThread(); }
  DeviceWait(const DeviceWait&) = delete;
  DeviceWait& operator=(const DeviceWait&) = delete;
};

// The waits of a transaction count their own slices as their clock: a slice
// that ends early brings data or a failure, and a pacer's clock may stand
// still in a test.
qrv::ServedWaitResult WaitCountingSlices(int milliseconds, ProgressSink& sink,
                                         const std::function<int(int milliseconds)>& wait) {
  const DeviceWait counted;
  std::int64_t spent = 0;
  const qrv::ServedWait how{qrv::ServedWait::Kind::kSelect, [&spent] { return spent; }, sink.PumpIntervalMs(),
                            [&sink] {
                              sink.Serve();
                              return false;
                            }};
  return qrv::WaitServingWindows(milliseconds, how, [&](int ms) {
    const int result = wait(ms);
    spent += ms;
    return result;
  });
}

}  // namespace

bool WaitingOnDevice() { return platform::DeviceWaitsOfThisThread() > 0; }

int SelectServing(int milliseconds, const std::function<int(int milliseconds)>& select, ProgressSink& sink) {
  return WaitCountingSlices(milliseconds, sink, select).result;
}

void ServeBetweenReceives(ProgressSink& sink) {
  if (sink.PumpIntervalMs() <= 0) return;
  const DeviceWait counted;
  sink.Serve();
}

void PauseServing(int milliseconds, Pacer& pacer, ProgressSink& sink) {
  if (milliseconds <= 0) return;
  WaitCountingSlices(milliseconds, sink, [&pacer](int ms) {
    if (ms > 0) pacer.SleepMs(ms);
    return 0;
  });
}

}  // namespace fw
