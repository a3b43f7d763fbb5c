/*
 * Reaches the X side of GDK's objects, answering null, 0 or false where the display is not X11.
 * The sync and the held-window test start from the default display, while an error trap can take a
 * widget's.
 */
#include "common/ui/toolkit/program_display.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "common/ui/toolkit/own_x_resources.h"

namespace qrv::toolkit {
namespace {

GdkDisplay* X11Display(GdkDisplay* display) { return display && GDK_IS_X11_DISPLAY(display) ? display : nullptr; }

}  // namespace

_XDisplay* ProgramXDisplay() {
  GdkDisplay* display = X11Display(gdk_display_get_default());
  return display ? gdk_x11_display_get_xdisplay(display) : nullptr;
}

bool SyncWithDisplay() {
  _XDisplay* display = ProgramXDisplay();
  if (!display) return false;
  // False leaves the queued events in place; True would throw them away.
  XSync(display, False);
  return true;
}

unsigned long XWindowOf(GtkWidget* widget) {
  GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
  return window && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

bool ToolkitStillHolds(unsigned long xid) {
  GdkWindow* window = OwnGdkWindow(ProgramXDisplay(), xid);
  return window && !gdk_window_is_destroyed(window);
}

// The display is kept so that the pop goes where the push went; null makes both do nothing.
ErrorTrap::ErrorTrap(GtkWidget* widget) : m_display(X11Display(widget ? gtk_widget_get_display(widget) : nullptr)) {
  if (m_display) gdk_x11_display_error_trap_push(static_cast<GdkDisplay*>(m_display));
}

ErrorTrap::ErrorTrap() : m_display(X11Display(gdk_display_get_default())) {
  if (m_display) gdk_x11_display_error_trap_push(static_cast<GdkDisplay*>(m_display));
}

ErrorTrap::~ErrorTrap() {
  // This pop needs no round trip: GDK still ignores errors of the trapped requests that arrive
  // later.
  if (m_display) gdk_x11_display_error_trap_pop_ignored(static_cast<GdkDisplay*>(m_display));
}

}  // namespace qrv::toolkit
