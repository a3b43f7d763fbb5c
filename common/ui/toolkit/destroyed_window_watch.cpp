#include "common/ui/toolkit/destroyed_window_watch.h"

#include <gdk/gdkx.h>

#include "common/ui/toolkit/own_x_resources.h"

namespace qrv::toolkit {
namespace {

DestroyedWindowSeen g_seen = nullptr;

GdkFilterReturn OnXEvent(GdkXEvent* xevent, GdkEvent*, gpointer) {
  const auto* event = static_cast<const XEvent*>(xevent);
  // A child's destruction as its parent hears of it is told again to the
  // child itself.
  if (event->type != DestroyNotify || event->xdestroywindow.event != event->xdestroywindow.window)
    return GDK_FILTER_CONTINUE;
  const unsigned long xid = event->xdestroywindow.window;
  if (GdkWindow* window = OwnGdkWindow(event->xdestroywindow.display, xid)) g_seen(window, xid);
  return GDK_FILTER_CONTINUE;  // GDK goes on with the event
}

}  // namespace

void WatchDestroyedWindows(DestroyedWindowSeen seen) {
  if (g_seen || !seen) return;
  g_seen = seen;
  // Only GDK's X backend hands its filters X events.
  gdk_window_add_filter(nullptr, &OnXEvent, nullptr);
}

}  // namespace qrv::toolkit
