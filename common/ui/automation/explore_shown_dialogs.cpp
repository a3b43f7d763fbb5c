/*
 * Tells message boxes from other dialogs by type and builds the text by which a repeated box is
 * recognised.
 */
#include "common/ui/automation/explore_shown_dialogs.h"

#include <wx/msgdlg.h>

namespace qrv::explore {

bool IsAnyMessageBox(const wxWindow* window) { return dynamic_cast<const wxMessageDialogBase*>(window) != nullptr; }

bool ShownDialogs::MessageBoxUp() const { return std::any_of(m_modal.begin(), m_modal.end(), IsAnyMessageBox); }

std::string BoxIdentity(const wxDialog& box) {
  std::string identity = box.GetTitle().utf8_string();
  // Titled "Error" with the message "Bad value", a box gives "Error: Bad value"; other dialogs
  // give their title alone.
  if (auto* message = dynamic_cast<const wxMessageDialogBase*>(&box))
    identity += ": " + message->GetMessage().utf8_string() + message->GetExtendedMessage().utf8_string();
  return identity;
}

}  // namespace qrv::explore
