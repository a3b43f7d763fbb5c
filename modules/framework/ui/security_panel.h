// The window of the "Security" page: groups "Login", "Password Setup",
// "Load Factory Default" and the import and export buttons, which stay
// hidden as the module's built-in dialog keeps them. Every password edit
// is masked.
#pragma once

#include <vector>

#include "modules/framework/core/pages/security_page.h"
#include "modules/framework/ui/settings_page_panel.h"

class wxTextCtrl;

namespace fw::ui {

class CSecurityPanel : public SettingsPagePanel, public fw::SecuritySheet {
 public:
  CSecurityPanel(wxWindow* parent, fw::CSecurityDlg& page, PropertySheet& sheet);
  void CreateControls() override;

  void CloseSheet() override;
  void QuerySiblings() override;
  void FocusControl(int controlId) override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  wxTextCtrl* PasswordEdit(wxWindow* parent, int id);
  // Every control and the page's value it shows.
  std::vector<qrv::BoundValue> Values();
  // Runs a page handler on the controls' values and shows the result.
  template <typename Handler>
  void Forward(Handler&& handler);

  fw::CSecurityDlg& m_security;
  PropertySheet& m_sheet;
};

}  // namespace fw::ui
