#include "common/ui/toolkit/automation/other_client.h"

#include <X11/Xlib.h>

namespace qrv::toolkit {

bool DestroyFromOtherClient(unsigned long xid) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XDestroyWindow(display, xid);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

}  // namespace qrv::toolkit
