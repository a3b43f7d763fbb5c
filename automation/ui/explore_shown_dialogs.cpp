/*
 * Tells message boxes from other dialogs by their wx base class, and builds the text that matches
 * one showing of a box with the next.
 */
#include "automation/ui/explore_shown_dialogs.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

namespace qrv::explore {

bool IsAnyMessageBox(const wxWindow* window) { return dynamic_cast<const wxMessageDialogBase*>(window) != nullptr; }

bool MessageBoxUp() {
  const std::vector<wxDialog*> loops = ModalLoopOrder::Instance().Loops();
  return std::any_of(loops.begin(), loops.end(), [](const wxDialog* dialog) { return IsAnyMessageBox(dialog); });
}

std::string BoxIdentity(const wxDialog& box) {
  std::string identity = box.GetTitle().utf8_string();
  // Plain dialogs are known by title alone; a box "Error" with message "Full" gives "Error: Full".
  if (auto* message = dynamic_cast<const wxMessageDialogBase*>(&box))
    identity += ": " + message->GetMessage().utf8_string() + message->GetExtendedMessage().utf8_string();
  return identity;
}

}  // namespace qrv::explore
