/*
 * Ties a handler to a widget's "map-event" and unties it by the id GLib returned, with 0 meaning
 * no connection on both sides.
 */
#include "common/ui/toolkit/map_signal.h"

#include <gtk/gtk.h>

namespace qrv::toolkit {

unsigned long ConnectMapEvent(GtkWidget* widget, MapHandler handler, void* data) {
  if (!widget) return 0;
  return g_signal_connect(widget, "map-event", G_CALLBACK(handler), data);
}

void DisconnectMapEvent(GtkWidget* widget, unsigned long handler) {
  if (widget && handler && g_signal_handler_is_connected(widget, handler)) g_signal_handler_disconnect(widget, handler);
}

// A null widget counts as not mapped.
bool Mapped(GtkWidget* widget) { return widget && gtk_widget_get_mapped(widget); }

}  // namespace qrv::toolkit
