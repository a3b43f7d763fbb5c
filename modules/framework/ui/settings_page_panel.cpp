/*
 * Joins a settings page to its window. The page calls in through PageSite; UpdateData then runs
 * the transfer that the derived panel supplies, while message boxes and the Apply button are left
 * to the property sheet.
 */
#include "modules/framework/ui/settings_page_panel.h"

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "modules/framework/ui/property_sheet.h"

namespace fw::ui {

SettingsPagePanel::SettingsPagePanel(wxWindow* parent, fw::SettingsPage& page,
                                     PropertySheet& sheet)
    : wxPanel(parent, wxID_ANY), m_page(page), m_sheet(sheet) {
  page.SetSite(this);
}

// The flag is ignored: setting and clearing both make the sheet update its button.
void SettingsPagePanel::SetModified(bool) { m_sheet.UpdateApplyButton(); }

fw::BoxAnswer SettingsPagePanel::MessageBox(int stringId, const std::string& text,
                                            fw::BoxStyle style) {
  return m_sheet.Ui().MessageBox(stringId, text, style);
}

bool SettingsPagePanel::UpdateData(bool saveAndValidate) {
  if (!saveAndValidate) {
    ValuesToControls();
    ApplyControlStates();
    return true;
  }
  m_controls.TakeFault();  // one left by a handler's look at the texts is stale
  const bool taken = ControlsToValues();
  // A fault outranks the transfer's own result, since a panel may return true even though a text
  // was refused.
  if (const auto fault = m_controls.TakeFault()) {
    m_page.RefuseTypedText(fault->id, fault->fault, FieldLabel(fault->id), fault->maxBytes);
    return false;
  }
  return taken;
}

std::string SettingsPagePanel::FieldLabel(int controlId) const {
  wxWindow* control = FindWindow(controlId);
  if (!control) return {};
  if (wxSizer* row = control->GetContainingSizer()) {
    // Only the item directly before the control counts. In a row of "Update Cycle:", edit, "ms",
    // the edit is named "Update Cycle"; an edit that comes first in a group titled "Login" is
    // named "Login".
    const wxStaticText* before = nullptr;
    for (const wxSizerItem* item : row->GetChildren()) {
      if (item->GetWindow() == control) break;
      before = dynamic_cast<const wxStaticText*>(item->GetWindow());
    }
    if (before) {
      wxString label = before->GetLabelText();
      label.Trim().Trim(false);
      if (label.EndsWith(":")) label.RemoveLast();
      return label.utf8_string();
    }
  }
  if (auto* group = dynamic_cast<const wxStaticBox*>(control->GetParent()))
    return group->GetLabelText().utf8_string();
  return {};
}

void SettingsPagePanel::FocusControl(int controlId) {
  // An edit also gets its text selected, ready to be typed over.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(controlId))) {
    edit->SetFocus();
    edit->SelectAll();
  } else if (wxWindow* control = FindWindow(controlId)) {
    control->SetFocus();
  }
}

void SettingsPagePanel::ApplyControlStates() {
  for (const auto& [id, enabled] : m_page.ControlEnables()) {
    if (wxWindow* control = FindWindow(id)) control->Enable(enabled);
  }
  // Without visibility entries the layout cannot have changed, so the new layout is skipped.
  if (m_page.ControlShows().empty()) return;
  for (const auto& [id, shown] : m_page.ControlShows()) {
    if (wxWindow* control = FindWindow(id)) control->Show(shown);
  }
  Layout();
}

}  // namespace fw::ui
