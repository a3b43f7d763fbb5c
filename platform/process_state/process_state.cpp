#include "platform/process_state/process_state.h"

namespace platform {

ProcessState& TheProcessState() {
  static ProcessState state;
  return state;
}

}  // namespace platform
