/*
 * Keeps one lazily built ProcessState and a separate wait counter per thread.
 */
#include "platform/process_state/process_state.h"

namespace platform {

ProcessState& TheProcessState() {
  static ProcessState state;
  return state;
}

int& DeviceWaitsOfThisThread() {
  thread_local int waits = 0;
  return waits;
}

}  // namespace platform
