// The window of the "EtherNet/IP" page: the connection parameter grid and
// the instance grid in the "Connection Parameters" group; the status grid
// and the "Type" label exist hidden.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/kq32/core/ethernet_ip_page.h"

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace kq32::ui {

class CEthernetIPPanel : public fw::ui::SettingsPagePanel {
 public:
  CEthernetIPPanel(wxWindow* parent, CEthernetIPDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  CEthernetIPDlg& m_eip;
  qrv::grid::GridAdapter* m_grids[3] = {};
};

}  // namespace kq32::ui
