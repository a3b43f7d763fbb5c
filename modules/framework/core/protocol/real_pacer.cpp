#include <chrono>
#include <thread>

#include "modules/framework/core/protocol/device_link.h"

namespace fw {

void RealPacer::SleepMs(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace fw
