// The window of the gateway's "Monitor" page: a tab sheet with its bit and
// word device monitor pages.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/core/device_monitor_host.h"

namespace gw::ui {

class CMonitor1Panel : public fw::ui::SettingsPagePanel {
 public:
  CMonitor1Panel(wxWindow* parent, CMonitor1Dlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 private:
  CMonitor1Dlg& m_host;
  fw::ui::PropertySheet& m_sheet;
};

}  // namespace gw::ui
