#include "common/ui/toolkit/own_x_resources.h"

#include <gdk/gdkx.h>
// Xlib's own view of the display, for the connection's id range.
#include <X11/Xlibint.h>

namespace qrv::toolkit {

GdkWindow* OwnGdkWindow(_XDisplay* xdisplay, unsigned long xid) {
  GdkDisplay* display = xdisplay ? gdk_x11_lookup_xdisplay(xdisplay) : nullptr;
  GdkWindow* window = display ? gdk_x11_window_lookup_for_display(display, xid) : nullptr;
  return window && gdk_window_get_window_type(window) != GDK_WINDOW_FOREIGN ? window : nullptr;
}

bool OwnResourceId(_XDisplay* display, unsigned long xid) {
  return display && display->resource_mask != 0 && (xid & ~display->resource_mask) == display->resource_base;
}

}  // namespace qrv::toolkit
