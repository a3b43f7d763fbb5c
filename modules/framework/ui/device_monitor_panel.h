// The window of a device monitor page: its two grids, the push-like
// "Start Monitor" box and the poll timer; and the tab that shows it in a
// monitor page's tab sheet.
#pragma once

#include <functional>

#include "modules/framework/core/pages/device_monitor_page.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/window_timer.h"

class wxToggleButton;

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace fw::ui {

// The panel is its page's poll timer.
class DeviceMonitorPanel : public SettingsPagePanel, public WindowTimer {
 public:
  DeviceMonitorPanel(wxWindow* parent, DeviceMonitorPage& page, MonitorAddressGrid& addresses,
                     MonitorValueGrid& values, PropertySheet& sheet);
  ~DeviceMonitorPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  // The right-click menu of the address grid; its commands and the keys
  // Ctrl+X, Ctrl+C and Ctrl+V go through ClipboardCommand (menu ids).
  // At a point of the address grid (the pointer's without one).
  void ShowAddressMenu(const wxPoint& at = wxDefaultPosition);
  void ClipboardCommand(int command);

  DeviceMonitorPage& m_monitor;
  MonitorAddressGrid& m_addresses;
  MonitorValueGrid& m_values;
  GridAdapter* m_addressGrid = nullptr;
  GridAdapter* m_valueGrid = nullptr;
  wxToggleButton* m_start = nullptr;
};

// A tab of a monitor sheet (CTabSheet page factory): the panel of page with
// its two grids, filled from the record when made. Leaving the tab only
// stops the monitor: unapplied address edits and their mask stay.
std::function<wxWindow*(wxWindow*)> DeviceMonitorTab(DeviceMonitorPage& page, MonitorAddressGrid& addresses,
                                                     MonitorValueGrid& values, PropertySheet& sheet);

}  // namespace fw::ui
