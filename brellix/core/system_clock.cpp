/*
 * Implements the clock with the standard library's thread and time functions; a sleep blocks the
 * calling thread.
 */
#include "brellix/core/system_clock.h"

#include <chrono>
#include <thread>

namespace blx {

void SystemClock::Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

std::int64_t SystemClock::NowMs() {
  // The steady clock's epoch is arbitrary, so only differences between readings count.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::tm SystemClock::LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace blx
