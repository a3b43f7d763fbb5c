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

bool IsMessageBox(wxWindow* window) { return dynamic_cast<wxMessageDialog*>(window) != nullptr; }

wxWindow* NativeBoxUp() {
  for (wxWindow* top : wxTopLevelWindows) {
    if (!IsNativeBox(top) || !top->GetHandle() || top->IsBeingDeleted()) continue;
    // A chooser exists before it runs; a message box's widget only while it runs.
    if (IsMessageBox(top) || static_cast<wxDialog*>(top)->IsModal()) return top;
  }
  return nullptr;
}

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
  freeList(list);
  return up;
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
    for (wxWindow* top : wxTopLevelWindows) ours = ours || top->GetHandle() == item->data;
    if (!ours) found = item->data;
  }
  freeList(list);
  return found;
}

void Respond(void* dialog, GtkResponse response) {
  static const auto respond = ProcessFunction<void (*)(void*, int)>("gtk_dialog_response");
  if (respond && dialog) respond(dialog, static_cast<int>(response));
}

void AnswerNative(wxWindow* box, GtkResponse response) { Respond(box->GetHandle(), response); }

}  // namespace qrv::explore
