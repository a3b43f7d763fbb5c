// The window of the gateway's "Overview" page: group "Device Overview" with
// the read-only module, IP address, MAC address, firmware and DI / DO rows.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/core/overview_page.h"

namespace gw::ui {

class COverViewPanel : public fw::ui::SettingsPagePanel {
 public:
  COverViewPanel(wxWindow* parent, gw::COverViewDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  gw::COverViewDlg& m_overview;
};

}  // namespace gw::ui
