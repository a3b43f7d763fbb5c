/*
 * Shows the page object's two grids and drives its monitoring from the buttons and a timer. A
 * button press or a tick goes to the page object first, and ValuesToControls then redraws from its
 * state. The page object and its grids outlive the panel, so the destructor takes back what the
 * constructor and CreateControls gave them.
 */
#include "modules/kq20/ui/monitor_panel.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "common/ui/grid_adapter.h"

namespace kq20::ui {

using MonitorDlg = kq20::CMonitorDlg;

CMonitorPanel::CMonitorPanel(wxWindow* parent, MonitorDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_monitor(page) {
  page.SetTimerSite(this);
}

CMonitorPanel::~CMonitorPanel() {
  // OnDestroy runs while the timer site is still set; only then are the site and the scroll
  // callback, which captures this panel, taken away.
  m_monitor.OnDestroy();
  m_monitor.SetTimerSite(nullptr);
  m_monitor.ValueGrid().scrollTo = nullptr;
  // The grids outlive this window (the sheet measures pages with windows it
  // drops again): they must not draw into it once it is gone.
  m_monitor.AddressGrid().SetSite(nullptr);
  m_monitor.ValueGrid().SetSite(nullptr);
}

void CMonitorPanel::CreateControls() {
  auto message = [this](int id, const std::string& text) { MessageBox(id, text, fw::BoxStyle::Ok); };
  MyCug2& addresses = m_monitor.AddressGrid();
  MyCug3& values = m_monitor.ValueGrid();
  m_addressGrid = new qrv::grid::GridAdapter(this, MonitorDlg::IDC_ADDRESS_GRID, addresses, message);
  m_valueGrid = new qrv::grid::GridAdapter(this, MonitorDlg::IDC_VALUE_GRID, values, message);
  m_addressGrid->SetMinSize(wxSize(MyCug2::kSideWidth + 3 * MyCug2::kColumnWidth + 24, 360));
  // At least 372 pixels wide; of the two grids only this one has a stretch factor and takes the
  // extra width.
  m_valueGrid->SetMinSize(wxSize(25 + 65 + 65 + 118 + 75 + 24, 360));

  m_start = new wxToggleButton(this, MonitorDlg::IDC_START_MONITOR, m_monitor.StartCaption());
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(m_start, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, MonitorDlg::IDC_UNDO, "Undo"), 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, MonitorDlg::IDC_OPTIMAL, "Optimal"));

  auto* grids = new wxBoxSizer(wxHORIZONTAL);
  grids->Add(m_addressGrid, 0, wxEXPAND | wxALL, 4);
  grids->Add(m_valueGrid, 1, wxEXPAND | wxALL, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grids, 1, wxEXPAND);
  top->Add(buttons, 0, wxALL, 8);
  SetSizer(top);

  m_start->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) {
    // The toggle has already flipped by now; ValuesToControls sets it to what Running reports, so
    // a start that did not happen leaves the button up.
    m_monitor.OnStartMonitor(m_start->GetValue());
    ValuesToControls();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_monitor.OnUndo(); ValuesToControls(); }, MonitorDlg::IDC_UNDO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_monitor.OnOptimal(); ValuesToControls(); },
       MonitorDlg::IDC_OPTIMAL);
  tick = [this] {
    m_monitor.OnTimer();
    ValuesToControls();
  };
  values.scrollTo = [this](int row) { m_valueGrid->MakeCellVisible(row, 0); };
  // Leaving the page stops the monitor.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) m_monitor.OnKillActive();
    event.Skip();
  });
}

void CMonitorPanel::ValuesToControls() {
  // There is nothing to fill before CreateControls. m_start is created after both grids, so this
  // test covers them too.
  if (!m_start) return;
  m_start->SetValue(m_monitor.Running());
  m_start->SetLabel(m_monitor.StartCaption());
  m_addressGrid->Redraw();
  m_valueGrid->Redraw();
  ApplyControlStates();
}

}  // namespace kq20::ui
