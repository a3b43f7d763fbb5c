/*
 * Builds the Monitor page's window: a tab sheet whose bit and word tabs each join a device page
 * with its address and value grids, under control ids the page supplies. Hiding the window is
 * reported back to the page.
 */
#include "modules/gateway/ui/device_monitor_host_panel.h"

#include <wx/sizer.h>

#include "common/ui/tab_sheet.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/ui/device_monitor_panel.h"

namespace gw::ui {

CMonitor1Panel::CMonitor1Panel(wxWindow* parent, CMonitor1Dlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_host(page), m_sheet(sheet) {}

void CMonitor1Panel::CreateControls() {
  const MonitorTabIds& ids = m_host.TabIds();
  auto* tabs = new qrv::CTabSheet(this, ids.tabControl);
  CBitDeviceDlg& bit = m_host.BitPage();
  CWordDeviceDlg& word = m_host.WordPage();
  // DeviceMonitorTab returns a factory and not a window, so the tab sheet makes the panel itself.
  tabs->AddPage(fw::DeviceMonitorText(fw::IDS_MON_TAB_BIT),
                fw::ui::DeviceMonitorTab(bit, bit.AddressGrid(), bit.ValueGrid(), m_sheet), ids.bitDialog);
  tabs->AddPage(fw::DeviceMonitorText(fw::IDS_MON_TAB_WORD),
                fw::ui::DeviceMonitorTab(word, word.AddressGrid(), word.ValueGrid(), m_sheet), ids.wordDialog);
  tabs->Show();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(tabs, 1, wxEXPAND | wxALL, 4);
  SetSizer(top);
  // Leaving the Monitor page stops both monitors.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    // The event comes for showing as well, which must not stop anything.
    if (!event.IsShown()) m_host.OnKillActive();
    event.Skip();
  });
}

}  // namespace gw::ui
