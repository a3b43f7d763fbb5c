// The windows of the "Monitor" tab host and its two device monitor pages:
// grids, the push-like "Start Monitor" box and the poll timer.
#pragma once

#include <functional>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/window_timer.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "modules/framework/core/protocol/shared_names.h"

class wxToggleButton;

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace gw::ui {

// The panel is its page's poll timer.
class DeviceMonitorPanel : public fw::ui::SettingsPagePanel, public fw::ui::WindowTimer {
 public:
  DeviceMonitorPanel(wxWindow* parent, DeviceMonitorPage& page, MonitorAddressGrid& addresses,
                     MonitorValueGrid& values, fw::ui::PropertySheet& sheet);
  ~DeviceMonitorPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  // The right-click menu of the address grid; its commands and the keys
  // Ctrl+X, Ctrl+C and Ctrl+V go through ClipboardCommand (menu ids).
  void ShowAddressMenu();
  void ClipboardCommand(int command);

  DeviceMonitorPage& m_monitor;
  MonitorAddressGrid& m_addresses;
  MonitorValueGrid& m_values;
  fw::ui::GridAdapter* m_addressGrid = nullptr;
  fw::ui::GridAdapter* m_valueGrid = nullptr;
  wxToggleButton* m_start = nullptr;
};

// A tab of a monitor sheet (CTabSheet page factory): the panel of page with
// its two grids, filled from the record when made. Leaving the tab only
// stops the monitor: unapplied address edits and their mask stay.
std::function<wxWindow*(wxWindow*)> DeviceMonitorTab(DeviceMonitorPage& page, MonitorAddressGrid& addresses,
                                                     MonitorValueGrid& values, fw::ui::PropertySheet& sheet);

class CMonitor1Panel : public fw::ui::SettingsPagePanel {
 public:
  CMonitor1Panel(wxWindow* parent, CMonitor1Dlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 private:
  CMonitor1Dlg& m_host;
  fw::ui::PropertySheet& m_sheet;
};

}  // namespace gw::ui
