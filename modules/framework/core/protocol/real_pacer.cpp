/*
 * Puts the calling thread to sleep and reads a steady clock, whose milliseconds serve for
 * differences, not for time of day.
 */
#include <chrono>
#include <thread>

#include "modules/framework/core/protocol/device_link.h"

namespace fw {

void RealPacer::SleepMs(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t Pacer::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace fw
