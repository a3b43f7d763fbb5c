/*
 * Finds GTK's open menus and modal dialogs by walking GTK's list of top-level windows, as neither
 * is registered anywhere here. MenuOf decides which of those windows shows a menu, for both the
 * plain query and the full description of the first one. A dialog found by ModalDialogsShown can
 * be handed to AnswerDialog, which ends it with a response id. The lists GTK returns are freed
 * here, but the widgets in them stay GTK's.
 */
#include "common/ui/toolkit/automation/toolkit_dialogs.h"

#include <gtk/gtk.h>

namespace qrv::toolkit {

// AnswerDialog casts the enum straight to GTK's id, so a value that differed would give another
// answer.
static_assert(static_cast<int>(DialogResponse::Accept) == GTK_RESPONSE_ACCEPT &&
              static_cast<int>(DialogResponse::DeleteEvent) == GTK_RESPONSE_DELETE_EVENT &&
              static_cast<int>(DialogResponse::Ok) == GTK_RESPONSE_OK &&
              static_cast<int>(DialogResponse::Cancel) == GTK_RESPONSE_CANCEL &&
              static_cast<int>(DialogResponse::Yes) == GTK_RESPONSE_YES &&
              static_cast<int>(DialogResponse::No) == GTK_RESPONSE_NO);

namespace {

// The menu a shown top-level window holds; nullptr for none.
GtkWidget* MenuOf(GtkWidget* window) {
  // A menu's window can outlive its closing, so one that is hidden does not count.
  if (!gtk_widget_get_visible(window)) return nullptr;
  GtkWidget* inner = gtk_bin_get_child(GTK_BIN(window));
  return inner && GTK_IS_MENU(inner) ? inner : nullptr;
}

}  // namespace

bool PopupMenuUp() {
  bool up = false;
  GList* list = gtk_window_list_toplevels();
  for (GList* item = list; item; item = item->next) up = up || MenuOf(static_cast<GtkWidget*>(item->data));
  g_list_free(list);
  return up;
}

std::optional<ShownMenu> FirstPopupMenuShown() {
  std::optional<ShownMenu> shown;
  GList* list = gtk_window_list_toplevels();
  for (GList* item = list; item; item = item->next) {
    auto* window = static_cast<GtkWidget*>(item->data);
    GtkWidget* menu = MenuOf(window);
    if (!menu) continue;
    // Filled before the place is known: a menu whose window has no GDK window yet is still
    // returned, with placed false.
    shown.emplace();
    GdkWindow* gdk = gtk_widget_get_window(window);
    if (gdk) {
      gdk_window_get_origin(gdk, &shown->x, &shown->y);
      shown->width = gdk_window_get_width(gdk);
      shown->height = gdk_window_get_height(gdk);
      shown->placed = true;
    }
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* i = items; i; i = i->next) {
      auto* entry = static_cast<GtkWidget*>(i->data);
      // Hidden items are left out of both vectors, and each shown one adds an entry to both, so
      // one index serves labels and middles.
      if (!gtk_widget_get_visible(entry)) continue;
      const char* text = GTK_IS_SEPARATOR_MENU_ITEM(entry) ? nullptr : gtk_menu_item_get_label(GTK_MENU_ITEM(entry));
      shown->labels.push_back(text ? std::optional<std::string>(text) : std::nullopt);
      // Where a click on it lands: its middle, as the menu (scrolled or not) shows it.
      int x = 0, y = 0;
      GtkAllocation box;
      // An item of 120 by 24 at (0, 30) in a window at (400, 300) has its middle at (60, 12) in
      // itself, (60, 42) in the window and (460, 342) on the screen.
      gtk_widget_get_allocation(entry, &box);
      if (gdk && gtk_widget_translate_coordinates(entry, window, box.width / 2, box.height / 2, &x, &y))
        shown->middles.emplace_back(shown->x + x, shown->y + y);
      else
        shown->middles.emplace_back(-1, -1);
    }
    g_list_free(items);
    break;
  }
  g_list_free(list);
  return shown;
}

// The pointers carry no reference of their own, so use them before the main loop can destroy a
// dialog.
std::vector<GtkWidget*> ModalDialogsShown() {
  std::vector<GtkWidget*> dialogs;
  GList* list = gtk_window_list_toplevels();
  for (GList* item = list; item; item = item->next) {
    auto* window = static_cast<GtkWidget*>(item->data);
    // A modal window that is no GtkDialog is left out, since it could not take a response.
    if (gtk_widget_get_visible(window) && gtk_window_get_modal(GTK_WINDOW(window)) && GTK_IS_DIALOG(window))
      dialogs.push_back(window);
  }
  g_list_free(list);
  return dialogs;
}

void AnswerDialog(GtkWidget* dialog, DialogResponse response) {
  // (gtk_dialog_response refuses what is no dialog, with a critical.)
  if (dialog) gtk_dialog_response(reinterpret_cast<GtkDialog*>(dialog), static_cast<int>(response));
}

unsigned MainLoopLevel() { return gtk_main_level(); }

}  // namespace qrv::toolkit
