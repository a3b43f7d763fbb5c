/*
 * Finds what the toolkit itself has up and answers it. Native boxes have a wx object and are
 * picked out of wxTopLevelWindows by class; a modal dialog whose widget is no handle in that list
 * counts as the toolkit's own. Both kinds are answered through Respond.
 */
#include "automation/ui/explore_toolkit_dialogs.h"

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <optional>

#include "common/ui/toolkit/automation/toolkit_dialogs.h"

namespace qrv::explore {

bool IsNativeBox(wxWindow* window) {
  return IsMessageBox(window) || dynamic_cast<wxFileDialog*>(window) || dynamic_cast<wxDirDialog*>(window);
}

bool IsMessageBox(wxWindow* window) { return dynamic_cast<wxMessageDialog*>(window) != nullptr; }

wxWindow* NativeBoxUp() {
  for (wxWindow* top : wxTopLevelWindows) {
    // A message box is returned below on this test alone: without the handle check, one merely
    // constructed would pass for running.
    if (!IsNativeBox(top) || !top->GetHandle() || top->IsBeingDeleted()) continue;
    // A chooser exists before it runs; a message box's widget only while it runs.
    if (IsMessageBox(top) || static_cast<wxDialog*>(top)->IsModal()) return top;
  }
  return nullptr;
}

bool PopupMenuUp() { return toolkit::PopupMenuUp(); }

namespace {

// A menu label as the toolkit keeps it, its mnemonic marks taken out
// ("_Create" reads "Create", "__" one underscore).
std::string WithoutMnemonics(const char* label) {
  std::string text;
  for (const char* c = label; *c; ++c) {
    // The character after a mark is copied untested, so "a__b" gives "a_b". A last underscore is
    // kept: skipping it would put c on the terminator and the loop would run past it.
    if (*c == '_' && c[1] != '\0') ++c;
    text += *c;
  }
  return text;
}

}  // namespace

ShownPopupMenu PopupMenuShown() {
  ShownPopupMenu shown;
  const std::optional<toolkit::ShownMenu> menu = toolkit::FirstPopupMenuShown();
  if (!menu) return shown;
  for (const std::optional<std::string>& label : menu->labels)
    shown.labels.push_back(label ? WithoutMnemonics(label->c_str()) : "-");
  if (menu->placed) shown.area = wxRect(menu->x, menu->y, menu->width, menu->height);
  return shown;
}

void* ToolkitDialogUp() {
  void* found = nullptr;
  for (GtkWidget* dialog : toolkit::ModalDialogsShown()) {
    bool ours = false;
    for (wxWindow* top : wxTopLevelWindows) ours = ours || top->GetHandle() == dialog;
    // No early exit: of several unmatched dialogs the last one listed is returned.
    if (!ours) found = dialog;
  }
  return found;
}

void Respond(void* dialog, GtkResponse response) { toolkit::AnswerDialog(static_cast<GtkWidget*>(dialog), response); }

void AnswerNative(wxWindow* box, GtkResponse response) { Respond(box->GetHandle(), response); }

}  // namespace qrv::explore
