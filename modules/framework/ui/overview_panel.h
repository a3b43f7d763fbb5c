// The window of the "Overview" page: group "Device Overview" with the
// read-only module name, IP address, MAC address and firmware version. The
// lock status and controller clock rows exist but stay hidden.
#pragma once

#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "modules/framework/core/pages/overview_page.h"
#include "modules/framework/ui/settings_page_panel.h"

namespace fw::ui {

class COverViewPanel : public SettingsPagePanel {
 public:
  COverViewPanel(wxWindow* parent, fw::COverViewDlg& page, PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  fw::COverViewDlg& m_overview;
};

}  // namespace fw::ui
