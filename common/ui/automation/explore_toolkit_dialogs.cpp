/*
 * Finds the boxes and popup menus that are up and answers dialogs by GTK response. NativeBoxUp
 * searches wxWidgets' own list of top-level windows, while PopupMenuUp, PopupMenuShown and
 * ToolkitDialogUp walk GTK's list, which also holds windows wxWidgets has no object for. GTK's
 * functions are looked up in the process, and if one is missing the search answers as if nothing
 * were up. What ToolkitDialogUp returns is a bare GTK widget, to be passed to Respond; a wxWidgets
 * box goes through AnswerNative.
 */
#include "common/ui/automation/explore_toolkit_dialogs.h"

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "common/ui/automation/explore_process_symbols.h"

namespace qrv::explore {

bool IsNativeBox(wxWindow* window) {
  return IsMessageBox(window) || dynamic_cast<wxFileDialog*>(window) || dynamic_cast<wxDirDialog*>(window);
}

// Narrower than IsAnyMessageBox: a box derived from wxMessageDialogBase but not from
// wxMessageDialog, such as the toolkit's generic one, doesn't count here.
bool IsMessageBox(wxWindow* window) { return dynamic_cast<wxMessageDialog*>(window) != nullptr; }

wxWindow* NativeBoxUp() {
  for (wxWindow* top : wxTopLevelWindows) {
    if (!IsNativeBox(top) || !top->GetHandle() || top->IsBeingDeleted()) continue;
    // A chooser exists before it runs; a message box's widget only while it runs.
    if (IsMessageBox(top) || static_cast<wxDialog*>(top)->IsModal()) return top;
  }
  return nullptr;
}

// GTK shows a popup menu inside a top-level window of its own, so a visible top-level whose child
// is a GtkMenu means one is up.
bool PopupMenuUp() {
  static const auto toplevels = ProcessFunction<GLibList* (*)()>("gtk_window_list_toplevels");
  static const auto visible = ProcessFunction<int (*)(void*)>("gtk_widget_get_visible");
  static const auto child = ProcessFunction<void* (*)(void*)>("gtk_bin_get_child");
  static const auto menuType = ProcessFunction<unsigned long (*)()>("gtk_menu_get_type");
  static const auto isA = ProcessFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto freeList = ProcessFunction<void (*)(GLibList*)>("g_list_free");
  if (!toplevels || !visible || !child || !menuType || !isA || !freeList) return false;
  bool up = false;
  GLibList* list = toplevels();
  for (GLibList* item = list; item; item = item->next) {
    if (!visible(item->data)) continue;
    void* inner = child(item->data);
    up = up || (inner && isA(inner, menuType()));
  }
  // The caller owns the list but not the widgets in it, so the list alone is freed.
  freeList(list);
  return up;
}

namespace {

// A menu label as the toolkit keeps it, its mnemonic marks taken out
// ("_Create" reads "Create", "__" one underscore).
std::string WithoutMnemonics(const char* label) {
  std::string text;
  for (const char* c = label; *c; ++c) {
    // Skips the mark and keeps the character after it, even another underscore; a lone one at the
    // end stays. "_Save__as_" becomes "Save_as_".
    if (*c == '_' && c[1] != '\0') ++c;
    text += *c;
  }
  return text;
}

}  // namespace

ShownPopupMenu PopupMenuShown() {
  static const auto toplevels = ProcessFunction<GLibList* (*)()>("gtk_window_list_toplevels");
  static const auto visible = ProcessFunction<int (*)(void*)>("gtk_widget_get_visible");
  static const auto child = ProcessFunction<void* (*)(void*)>("gtk_bin_get_child");
  static const auto menuType = ProcessFunction<unsigned long (*)()>("gtk_menu_get_type");
  static const auto separatorType = ProcessFunction<unsigned long (*)()>("gtk_separator_menu_item_get_type");
  static const auto isA = ProcessFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto freeList = ProcessFunction<void (*)(GLibList*)>("g_list_free");
  static const auto children = ProcessFunction<GLibList* (*)(void*)>("gtk_container_get_children");
  static const auto label = ProcessFunction<const char* (*)(void*)>("gtk_menu_item_get_label");
  static const auto window = ProcessFunction<void* (*)(void*)>("gtk_widget_get_window");
  static const auto origin = ProcessFunction<int (*)(void*, int*, int*)>("gdk_window_get_origin");
  static const auto width = ProcessFunction<int (*)(void*)>("gdk_window_get_width");
  static const auto height = ProcessFunction<int (*)(void*)>("gdk_window_get_height");
  // Returned with no labels when no menu is up or a function is missing.
  ShownPopupMenu shown;
  if (!toplevels || !visible || !child || !menuType || !separatorType || !isA || !freeList || !children || !label ||
      !window || !origin || !width || !height)
    return shown;
  GLibList* list = toplevels();
  for (GLibList* item = list; item; item = item->next) {
    void* inner = visible(item->data) ? child(item->data) : nullptr;
    if (!inner || !isA(inner, menuType())) continue;
    GLibList* items = children(inner);
    for (GLibList* i = items; i; i = i->next) {
      if (!visible(i->data)) continue;
      // A separator is a menu item too, so its type is tested before the label is asked for; it is
      // listed as "-", which keeps the positions in line with the visible items.
      const char* text = isA(i->data, separatorType()) ? nullptr : label(i->data);
      shown.labels.push_back(text ? WithoutMnemonics(text) : "-");
    }
    freeList(items);
    // The origin is in screen coordinates, so the area can be compared with screen positions;
    // without a GDK window it stays as constructed.
    if (void* gdk = window(item->data)) {
      int x = 0, y = 0;
      origin(gdk, &x, &y);
      shown.area = wxRect(x, y, width(gdk), height(gdk));
    }
    // One menu is enough: the labels of a second visible one would be mixed in with these.
    break;
  }
  freeList(list);
  return shown;
}

void* ToolkitDialogUp() {
  static const auto toplevels = ProcessFunction<GLibList* (*)()>("gtk_window_list_toplevels");
  static const auto visible = ProcessFunction<int (*)(void*)>("gtk_widget_get_visible");
  static const auto modal = ProcessFunction<int (*)(void*)>("gtk_window_get_modal");
  static const auto dialogType = ProcessFunction<unsigned long (*)()>("gtk_dialog_get_type");
  static const auto isA = ProcessFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto freeList = ProcessFunction<void (*)(GLibList*)>("g_list_free");
  if (!toplevels || !visible || !modal || !dialogType || !isA || !freeList) return nullptr;
  void* found = nullptr;
  GLibList* list = toplevels();
  for (GLibList* item = list; item; item = item->next) {
    if (!visible(item->data) || !modal(item->data) || !isA(item->data, dialogType())) continue;
    bool ours = false;
    // A dialog whose widget belongs to a wxWidgets window is left out, which leaves those GTK
    // raised itself. If several remain, the last in the list is returned.
    for (wxWindow* top : wxTopLevelWindows) ours = ours || top->GetHandle() == item->data;
    if (!ours) found = item->data;
  }
  freeList(list);
  return found;
}

void Respond(void* dialog, GtkResponse response) {
  // Emits the dialog's response signal, the same one a click on its button emits.
  static const auto respond = ProcessFunction<void (*)(void*, int)>("gtk_dialog_response");
  if (respond && dialog) respond(dialog, static_cast<int>(response));
}

void AnswerNative(wxWindow* box, GtkResponse response) { Respond(box->GetHandle(), response); }

}  // namespace qrv::explore
