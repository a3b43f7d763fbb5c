/*
 * Builds the window of the Basic page and moves its values between the controls and the page
 * object m_basic. CreateControls lays out the groups and then calls BindHandlers, which looks up
 * the timer edits and so needs them to exist. When an edit loses the focus or the Loss Comm choice
 * changes, ControlsToValues runs first and the page's handler second, so the page judges what is
 * on the screen. The name and network fields are left to the NetworkFieldsPanel base.
 */
#include "modules/kq10/ui/basic_panel.h"
#include "common/ui/field_leave.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace kq10::ui {

using BasicDlg = kq10::CBasicDlg;

// The same page object goes to the base twice and is kept again as m_basic. All are references, so
// the page must outlive the panel.
CBasicPanel::CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : NetworkFieldsPanel(parent, page, page, sheet), m_basic(page) {}

void CBasicPanel::CreateControls() {
  // Each call fills exactly two cells, the label and a line holding the control with its hint. A
  // hint added as a cell of its own would shift every later label in the two-column grid.
  auto row = [](wxWindow* box, wxFlexGridSizer* grid, wxWindow* label, wxWindow* control,
                const char* hint = nullptr) {
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(control);
    if (hint) line->Add(new wxStaticText(box, wxID_ANY, hint), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    grid->Add(line);
  };
  auto label = [](wxWindow* box, const char* text, int id = wxID_ANY) {
    return new wxStaticText(box, id, text);
  };
  // The validator keeps out other characters but does not check the range: a 3 can be typed where
  // the hint says 5 - 65535.
  auto digits = [](wxWindow* box, int id) {
    return new wxTextCtrl(box, id, "", wxDefaultPosition, wxSize(80, -1), 0,
                          wxTextValidator(wxFILTER_DIGITS));
  };

  const NetworkSetup network = CreateNetworkSetup("Module Name", BasicDlg::kNameMaxChars);
  network.ipConfig->Append("Static");
  network.ipConfig->Append("DHCP");

  auto* ethernet = new wxStaticBoxSizer(wxVERTICAL, this, "Ethernet Timer Setting");
  wxWindow* ebox = ethernet->GetStaticBox();
  auto* egrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(ebox, egrid, label(ebox, "Keep Alive Time (s)"), digits(ebox, BasicDlg::IDC_KEEP_ALIVE),
      "(5 - 65535 s)");
  // The position in this list is what m_lossComm holds: 0 for keeping, 1 for clearing. Changing
  // the order changes what a value means.
  auto* loss = new wxChoice(ebox, BasicDlg::IDC_LOSS_COMM);
  loss->Append("Data / Status keeping");
  loss->Append("Data / Status clear");
  row(ebox, egrid, label(ebox, "Loss Comm Treat", BasicDlg::IDC_LOSS_COMM_LABEL), loss);
  ethernet->Add(egrid, 0, wxALL, 8);

  auto* rs485 = new wxStaticBoxSizer(wxVERTICAL, this, "RS-485 Timer Setting");
  wxWindow* rbox = rs485->GetStaticBox();
  auto* rgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(rbox, rgrid, label(rbox, "Timeout  (ms)"), digits(rbox, BasicDlg::IDC_TIMEOUT), "(5 - 65535 ms)");
  row(rbox, rgrid, label(rbox, "Delay Time  (ms)"), digits(rbox, BasicDlg::IDC_DELAY), "(0 - 65535 ms)");
  rs485->Add(rgrid, 0, wxALL, 8);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(network.nameRow, 0, wxALL, 10);
  top->Add(network.group, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(ethernet, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(rs485, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
  BindHandlers();
}

void CBasicPanel::BindHandlers() {
  BindNetworkHandlers();
  auto onText = [this](int id, void (BasicDlg::*handler)()) {
    // The handler is captured by value because the bound lambda lives on after BindHandlers
    // returns.
    Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (m_basic.*handler)(); }, id);
  };
  onText(BasicDlg::IDC_KEEP_ALIVE, &BasicDlg::OnKeepAliveChanged);
  onText(BasicDlg::IDC_TIMEOUT, &BasicDlg::OnTimeoutChanged);
  onText(BasicDlg::IDC_DELAY, &BasicDlg::OnDelayChanged);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ControlsToValues();
    m_basic.OnLossCommChanged();
  }, BasicDlg::IDC_LOSS_COMM);
  for (int id : {BasicDlg::IDC_KEEP_ALIVE, BasicDlg::IDC_TIMEOUT, BasicDlg::IDC_DELAY}) {
    // The edits are children of the static boxes; FindWindow searches down through them.
    if (wxWindow* edit = FindWindow(id)) {
      qrv::BindLeaveCheck(*edit, [this, id] {
        ControlsToValues();
        m_basic.OnKillfocusTimer(id);
      });
    }
  }
}

void CBasicPanel::ValuesToControls() {
  NetworkFieldsPanel::ValuesToControls();
  const qrv::ControlBinder& c = Controls();
  c.SetText(BasicDlg::IDC_KEEP_ALIVE, m_basic.m_keepAlive);
  c.SetText(BasicDlg::IDC_TIMEOUT, m_basic.m_timeout);
  c.SetText(BasicDlg::IDC_DELAY, m_basic.m_delay);
  c.SetSelection(BasicDlg::IDC_LOSS_COMM, m_basic.m_lossComm);
}

// The page checks the timers itself.
bool CBasicPanel::ControlsToValues() {
  // The base's fields are taken first. The result is true whatever the timer edits hold, so a
  // caller cannot learn from it that one is out of range.
  NetworkFieldsPanel::ControlsToValues();
  const qrv::ControlBinder& c = Controls();
  c.GetByteText(BasicDlg::IDC_KEEP_ALIVE, m_basic.m_keepAlive);
  c.GetByteText(BasicDlg::IDC_TIMEOUT, m_basic.m_timeout);
  c.GetByteText(BasicDlg::IDC_DELAY, m_basic.m_delay);
  c.GetSelection(BasicDlg::IDC_LOSS_COMM, m_basic.m_lossComm);
  return true;
}

}  // namespace kq10::ui
