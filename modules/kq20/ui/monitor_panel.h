// The window of KQ-20's "Monitor": the address grid, the value grid, "Start
// Monitor" (a push-like toggle), Undo and Optimal, and the page's timer.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/window_timer.h"
#include "modules/kq20/core/monitor_page.h"

class wxToggleButton;
namespace qrv::grid {
class GridAdapter;
}

namespace kq20::ui {

class CMonitorPanel : public fw::ui::SettingsPagePanel, public fw::ui::WindowTimer {
 public:
  CMonitorPanel(wxWindow* parent, CMonitorDlg& page, fw::ui::PropertySheet& sheet);
  ~CMonitorPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  CMonitorDlg& m_monitor;
  qrv::grid::GridAdapter* m_addressGrid = nullptr;
  qrv::grid::GridAdapter* m_valueGrid = nullptr;
  wxToggleButton* m_start = nullptr;
};

}  // namespace kq20::ui
