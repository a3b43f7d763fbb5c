/*
 * Switches overlay scrolling off on a GTK scrolled window; null and other widgets are left alone.
 */
#include "common/ui/toolkit/scrolled_windows.h"

#include <gtk/gtk.h>

namespace qrv::toolkit {

void UseClassicScrollbars(GtkWidget* widget) {
  if (widget && GTK_IS_SCROLLED_WINDOW(widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

}  // namespace qrv::toolkit
