// The window of a settings page inside the property sheet: it builds the
// page's controls (window ids are the page's control ids), moves values
// between the page and the controls, and answers the page's calls to the
// sheet (modified, message boxes).
#pragma once

#include <wx/panel.h>

#include "common/ui/control_binder.h"
#include "modules/framework/core/pages/settings_page.h"

namespace fw::ui {

class PropertySheet;

class SettingsPagePanel : public wxPanel, public fw::PageSite {
 public:
  SettingsPagePanel(wxWindow* parent, fw::SettingsPage& page, PropertySheet& sheet);

  // Builds the controls; called once, before the page loads.
  virtual void CreateControls() {}

  void SetModified(bool modified) override;
  fw::BoxAnswer MessageBox(int stringId, const std::string& text, fw::BoxStyle style) override;
  bool UpdateData(bool saveAndValidate) override;
  void FocusControl(int controlId) override;

  fw::SettingsPage& Page() { return m_page; }
  // Enables and disables the controls as the page's states say.
  void ApplyControlStates();

 protected:
  // The page's values to the controls and back; false when a value is out
  // of its control's range (the user has been told).
  virtual void ValuesToControls() {}
  virtual bool ControlsToValues() { return true; }
  // The controls of this window by their control ids.
  const qrv::ControlBinder& Controls() const { return m_controls; }
  // A field as a refusal names it: the label in front of it in its row, or
  // else the title of the group around it.
  virtual std::string FieldLabel(int controlId) const;

 private:
  qrv::ControlBinder m_controls{*this};
  fw::SettingsPage& m_page;
  PropertySheet& m_sheet;
};

}  // namespace fw::ui
