/*
 * Waits in slices until something arrives, the user cancels or the end passes, computing the time
 * left from the clock before each slice, so time spent serving windows counts too.
 */
#include "common/core/controls/served_wait.h"

#include <algorithm>

namespace qrv {

ServedWaitResult WaitServingWindows(std::int64_t endMs, const ServedWait& how,
                                    const std::function<int(int milliseconds)>& wait) {
  const bool select = how.kind == ServedWait::Kind::kSelect;
  for (;;) {
    const std::int64_t left = endMs - how.now();
    if (select && left <= 0) return {wait(0), false};
    std::int64_t slice = how.sliceMs > 0 ? std::min<std::int64_t>(left, how.sliceMs) : left;
    // An end already past makes the slice negative; it is raised to 1 ms.
    if (!select) slice = std::max<std::int64_t>(slice, 1);
    const int result = wait(static_cast<int>(slice));
    if (select ? result > 0 : result != 0) return {result, false};
    // Checked before serving, so a receive's final slice is not followed by a serve.
    if (!select && how.now() >= endMs) return {result, false};
    if (how.serve && how.serve()) return {result, true};
    if (how.sliceMs <= 0) return {result, false};
  }
}

}  // namespace qrv
