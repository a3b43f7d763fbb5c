// The windows of KQ-10's "I/O Monitor" page: the device grid over control
// 2000, the legend, the "Start Monitor" button and the 300 ms display timer.
// The polling thread's failure comes back to this window by CallAfter.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/window_timer.h"
#include "modules/kq10/core/io_monitor_page.h"

class wxToggleButton;

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace kq10::ui {

class CIOMonitorPanel : public fw::ui::SettingsPagePanel, public fw::ui::WindowTimer {
 public:
  CIOMonitorPanel(wxWindow* parent, CIOMonitorDlg& page, fw::ui::PropertySheet& sheet);
  ~CIOMonitorPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  CIOMonitorDlg& m_monitor;
  qrv::grid::GridAdapter* m_grid = nullptr;
  wxToggleButton* m_start = nullptr;
};

}  // namespace kq10::ui
