#include "common/ui/toolkit/lost_widgets.h"

#include <gtk/gtk.h>

#include <initializer_list>

#include "common/ui/toolkit/program_display.h"

namespace qrv::toolkit {
namespace {

constexpr const char* kLostKey = "qrv-lost-window";

// A menu's window: the menu and the menus it was opened from, cancelled
// from the first (a menu bar, or the context menu itself), which lets go
// of their grabs and ends a context menu's loop.
void CancelMenus(GtkWidget* window) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
  if (!child || !GTK_IS_MENU_SHELL(child)) return;
  GtkWidget* shell = child;
  while (GtkWidget* parent = gtk_menu_shell_get_parent_shell(GTK_MENU_SHELL(shell))) shell = parent;
  gtk_menu_shell_cancel(GTK_MENU_SHELL(shell));
}

// A combo box's list shown in a window of its own.
void CloseComboList(GtkWidget* window) {
  GtkWidget* owner = gtk_window_get_attached_to(GTK_WINDOW(window));
  if (owner && GTK_IS_COMBO_BOX(owner)) gtk_combo_box_popdown(GTK_COMBO_BOX(owner));
}

bool Inside(GtkWidget* widget, GtkWidget* window) { return widget && gtk_widget_get_toplevel(widget) == window; }

// Whatever grab a widget of the window still holds.
void DropGrabs(GtkWidget* window) {
  GtkWindowGroup* group = gtk_window_get_group(GTK_WINDOW(window));
  for (GtkWidget* grab = gtk_window_group_get_current_grab(group); Inside(grab, window);
       grab = gtk_window_group_get_current_grab(group))
    gtk_grab_remove(grab);
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window));
  if (!seat) return;
  for (GdkDevice* device : {gdk_seat_get_pointer(seat), gdk_seat_get_keyboard(seat)}) {
    GtkWidget* grab = device ? gtk_window_group_get_current_device_grab(group, device) : nullptr;
    if (Inside(grab, window)) gtk_device_grab_remove(grab, device);
  }
}

}  // namespace

void MarkLost(GtkWidget* window) { g_object_set_data(G_OBJECT(window), kLostKey, GINT_TO_POINTER(1)); }

bool MarkedLost(GtkWidget* window) { return window && g_object_get_data(G_OBJECT(window), kLostKey) != nullptr; }

void LetGo(GtkWidget* window) {
  if (GTK_IS_DIALOG(window)) gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
  const ErrorTrap trap(window);
  CancelMenus(window);
  CloseComboList(window);
  DropGrabs(window);
  gtk_widget_hide(window);
  gtk_widget_unrealize(window);
}

}  // namespace qrv::toolkit
