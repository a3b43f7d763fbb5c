#include "common/ui/toolkit/lost_widgets.h"

#include <gtk/gtk.h>

#include "common/ui/toolkit/program_display.h"

namespace qrv::toolkit {
namespace {

constexpr const char* kLostKey = "qrv-lost-window";

}  // namespace

void MarkLost(GtkWidget* window) { g_object_set_data(G_OBJECT(window), kLostKey, GINT_TO_POINTER(1)); }

bool MarkedLost(GtkWidget* window) { return window && g_object_get_data(G_OBJECT(window), kLostKey) != nullptr; }

void LetGo(GtkWidget* window) {
  if (GTK_IS_DIALOG(window)) gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
  const ErrorTrap trap(window);
  gtk_widget_hide(window);
  gtk_widget_unrealize(window);
}

}  // namespace qrv::toolkit
