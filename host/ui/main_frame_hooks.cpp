#include "host/ui/main_frame_hooks.h"

namespace qrv::host {

MainFrameHooks& FrameHooks() {
  static MainFrameHooks hooks;
  return hooks;
}

}  // namespace qrv::host
