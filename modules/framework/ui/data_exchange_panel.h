// The window of the older "Data Exchange" page: the enable check box and,
// in group "Data Exchange Setup", four rows of a communication address
// (shown only) and the IP address of its host.
#pragma once

#include <vector>

#include "modules/framework/core/pages/data_exchange_page.h"
#include "modules/framework/ui/settings_page_panel.h"

namespace fw::ui {

class CDataExchPanel : public SettingsPagePanel {
 public:
  CDataExchPanel(wxWindow* parent, fw::CDataExchDlg& page, PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();

  fw::CDataExchDlg& m_exch;
};

}  // namespace fw::ui
