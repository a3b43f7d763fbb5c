// A wait that keeps the windows served: a progress window wants its events
// every so often, so a long wait for a reply goes in slices of that
// interval with the windows served between them, and it still ends when
// the whole wait would have. The searches and the transfers of both
// programs wait this way.
#pragma once

#include <cstdint>
#include <functional>

namespace qrv {

struct ServedWait {
  // What one slice does: wait(ms) waits up to ms and gives back what it got.
  enum class Kind {
    // A select: above 0 when something waits. Once the time is up, one
    // look that does not wait decides, so that what came in time is taken
    // however late its reader looks.
    kSelect,
    // A receive: the length taken, 0 nothing, below 0 a failure; any
    // result but 0 ends the wait, and the slice that reaches the end is
    // the last. Each slice waits at least 1 ms.
    kReceive,
  };
  Kind kind = Kind::kSelect;
  // The clock the end is on.
  std::function<std::int64_t()> now;
  // The longest slice; 0 or less waits in one piece.
  int sliceMs = 0;
  // After each slice that brought nothing (a wait in one piece too):
  // serves the windows, true when the user cancelled. Empty: no windows.
  std::function<bool()> serve;
};

struct ServedWaitResult {
  // The last slice's (or the last look's) result.
  int result = 0;
  bool cancelled = false;
};

// Waits until endMs on how.now's clock.
ServedWaitResult WaitServingWindows(std::int64_t endMs, const ServedWait& how,
                                    const std::function<int(int milliseconds)>& wait);

}  // namespace qrv
