/*
 * Asks GDK whether a window is destroyed, and climbs from any GDK window to the GTK window around
 * it.
 */
#include "common/ui/toolkit/destroyed_windows.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace qrv::toolkit {

bool GdkWindowGone(GdkWindow* window) { return gdk_window_is_destroyed(window); }

GtkWidget* GtkWindowOf(GdkWindow* window, unsigned long* xid) {
  GdkWindow* top = gdk_window_get_toplevel(window);
  if (!top || gdk_window_is_destroyed(top)) return nullptr;
  const GdkWindowType type = gdk_window_get_window_type(top);
  if (type != GDK_WINDOW_TOPLEVEL && type != GDK_WINDOW_TEMP) return nullptr;
  gpointer widget = nullptr;
  // GTK keeps the owning widget as its GDK window's user data; without one the pointer stays null.
  gdk_window_get_user_data(top, &widget);
  if (!widget || !GTK_IS_WINDOW(widget)) return nullptr;
  *xid = gdk_x11_window_get_xid(top);
  return GTK_WIDGET(widget);
}

}  // namespace qrv::toolkit
