/*
 * Shows the device grid and the start button of the I/O monitor and connects the page's polling to
 * this window. The page calls back through postToUi, stateChanged and the timer's tick, and
 * ValuesToControls then shows the page's state. The destructor undoes these links.
 */
#include "modules/kq10/ui/io_monitor_panel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "common/ui/grid_adapter.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10::ui {

CIOMonitorPanel::CIOMonitorPanel(wxWindow* parent, CIOMonitorDlg& page,
                                 fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_monitor(page) {
  page.SetTimerSite(this);
}

CIOMonitorPanel::~CIOMonitorPanel() {
  // The thread is joined before the window goes; nothing posts to it after.
  m_monitor.OnDestroy();
  // The callbacks capture this, so they are cleared, but only after OnDestroy, since the thread
  // may use postToUi until it is joined.
  m_monitor.postToUi = nullptr;
  m_monitor.stateChanged = nullptr;
  m_monitor.SetTimerSite(nullptr);
  m_monitor.Grid().SetSite(nullptr);
}

void CIOMonitorPanel::CreateControls() {
  auto message = [this](int id, const std::string& text) { MessageBox(id, text, fw::BoxStyle::Ok); };
  m_grid = new fw::ui::GridAdapter(this, CIOMonitorDlg::IDC_GRID, m_monitor.Grid(), message);
  m_grid->SetMinSize(wxSize(480, 420));
  auto* legend = new wxStaticText(this, CIOMonitorDlg::IDC_LEGEND, "");
  legend->SetLabel(wxString::FromUTF8(Kq10String(IDS_IO_MONITOR_LEGEND)));
  m_start = new wxToggleButton(this, CIOMonitorDlg::IDC_START, m_monitor.StartCaption());
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(legend, 0, wxALL, 8);
  side->AddStretchSpacer();
  side->Add(m_start, 0, wxALL, 8);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  top->Add(side, 0, wxEXPAND);
  SetSizer(top);

  m_start->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) {
    // The button has already flipped when the event arrives. The redraw sets it back to what
    // Monitoring() says, so it does not stay pressed if no monitoring began.
    m_monitor.StartStopMonitor(m_start->GetValue());
    ValuesToControls();
  });
  tick = [this] {
    m_monitor.OnTimer();
    ValuesToControls();
  };
  // CallAfter queues the call, so it runs on the UI thread.
  m_monitor.postToUi = [this](std::function<void()> call) { CallAfter(std::move(call)); };
  m_monitor.stateChanged = [this] { ValuesToControls(); };
  // Leaving the page stops the monitor; coming back shows it idle.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) {
      m_monitor.OnKillActive();
      ValuesToControls();
    }
    event.Skip();
  });
}

void CIOMonitorPanel::ValuesToControls() {
  // m_start is created after m_grid, so testing it covers both.
  if (!m_start) return;
  m_start->SetValue(m_monitor.Monitoring());
  m_start->SetLabel(m_monitor.StartCaption());
  m_grid->Redraw();
  ApplyControlStates();
}

}  // namespace kq10::ui
