/*
 * Compares the event GTK is handling with a button press on the widget, using a copy that is freed
 * afterwards.
 */
#include "common/ui/toolkit/current_event.h"

#include <gtk/gtk.h>

namespace qrv::toolkit {

bool PressingOn(GtkWidget* widget) {
  GdkEvent* event = gtk_get_current_event();
  if (!event) return false;
  const bool pressed = gdk_event_get_event_type(event) == GDK_BUTTON_PRESS && gtk_get_event_widget(event) == widget;
  gdk_event_free(event);
  return pressed;
}

}  // namespace qrv::toolkit
