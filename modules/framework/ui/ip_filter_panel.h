// The window of the "IP Filter" page: the enable check box and, under the
// group "IP Filter Setup", rows "1." to "8." of an address and a subnet
// netmask field.
#pragma once

#include <vector>

#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/ui/settings_page_panel.h"

namespace qrv {
class IPAddressCtrl;
}

namespace fw::ui {

class CIPFilterPanel : public SettingsPagePanel {
 public:
  CIPFilterPanel(wxWindow* parent, fw::CIPFilterDlg& page, PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();

  fw::CIPFilterDlg& m_filter;
};

}  // namespace fw::ui
