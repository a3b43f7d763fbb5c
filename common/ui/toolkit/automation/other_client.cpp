#include "common/ui/toolkit/automation/other_client.h"

#include <X11/Xlib.h>

#include "common/ui/toolkit/automation/x_window_image.h"

namespace qrv::toolkit {
namespace {

// Errors of the requests made on a connection of this file's own: noted,
// never the end of the process.
bool g_failed = false;
int NoteError(Display*, XErrorEvent*) {
  g_failed = true;
  return 0;
}

}  // namespace

bool DestroyFromOtherClient(unsigned long xid) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XDestroyWindow(display, xid);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

double SaveOtherClientWindowImage(unsigned long xid, const std::string& path) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  g_failed = false;
  const XErrorHandler before = XSetErrorHandler(NoteError);
  // The whole window: an area as large as the screen allows.
  const ScreenRect everything{-(1 << 15), -(1 << 15), 1 << 16, 1 << 16};
  const double mean = WriteXWindowImage(display, xid, everything, path);
  XSync(display, False);
  XSetErrorHandler(before);
  XCloseDisplay(display);
  return g_failed ? -1 : mean;
}

}  // namespace qrv::toolkit
