#include "modules/framework/ui/settings_page_panel.h"

#include "modules/framework/ui/property_sheet.h"

namespace fw::ui {

SettingsPagePanel::SettingsPagePanel(wxWindow* parent, fw::SettingsPage& page,
                                     PropertySheet& sheet)
    : wxPanel(parent, wxID_ANY), m_page(page), m_sheet(sheet) {
  page.SetSite(this);
}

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
  return ControlsToValues();
}

void SettingsPagePanel::FocusControl(int controlId) {
  if (wxWindow* control = FindWindow(controlId)) control->SetFocus();
}

void SettingsPagePanel::ApplyControlStates() {
  for (const auto& [id, enabled] : m_page.ControlEnables()) {
    if (wxWindow* control = FindWindow(id)) control->Enable(enabled);
  }
  if (m_page.ControlShows().empty()) return;
  for (const auto& [id, shown] : m_page.ControlShows()) {
    if (wxWindow* control = FindWindow(id)) control->Show(shown);
  }
  Layout();
}

}  // namespace fw::ui
