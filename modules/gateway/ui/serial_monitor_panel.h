// The window of the older "Monitor" page: the serial master lists and the
// serial slave relay table, each in its group box. Keys typed into the
// master list's cell editor mark the list changed.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/core/serial_monitor_page.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace gw::ui {

class CMonitorPanel : public fw::ui::SettingsPagePanel {
 public:
  CMonitorPanel(wxWindow* parent, CMonitorDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  fw::ui::GridAdapter* MakeGrid(wxWindow* parent, int id, fw::GridModel& model, int rowHeight);

  CMonitorDlg& m_monitor;
  fw::ui::GridAdapter* m_master = nullptr;
  fw::ui::GridAdapter* m_slave = nullptr;
};

}  // namespace gw::ui
