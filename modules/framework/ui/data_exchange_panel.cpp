/*
 * Builds an enable box over a table of host rows and moves their values between the controls and
 * the page object. One list of control ids and page members serves both directions, so a field
 * entered there is both shown and read back. Ticking the box changes the page at once; typing an
 * address only tells the page which row changed, and the address itself is copied when
 * ControlsToValues runs.
 */
#include "modules/framework/ui/data_exchange_panel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/ip_address_ctrl.h"

namespace fw::ui {

using fw::CDataExchDlg;

CDataExchPanel::CDataExchPanel(wxWindow* parent, CDataExchDlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_exch(page) {}

void CDataExchPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* enable = new wxCheckBox(this, CDataExchDlg::IDC_ENABLE, "Enable Data Exchange");
  top->Add(enable, 0, wxALL, 10);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Data Exchange Setup");
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, wxSize(16, 8));
  for (const char* title : {"No.", "Communication Address", "Data Exchange Host IP"}) {
    grid->Add(new wxStaticText(box, wxID_ANY, title));
  }
  // Row k takes the id k places after the first one, so the ids of each column have to run on
  // without a gap. The number shown is one higher: k = 0 gives "1.".
  for (int k = 0; k < CDataExchDlg::kHosts; ++k) {
    grid->Add(new wxStaticText(box, wxID_ANY, wxString::Format("%d.", k + 1)), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, CDataExchDlg::IDC_COMM_ADDRESS1 + k, wxString()), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(new qrv::IPAddressCtrl(box, CDataExchDlg::IDC_HOST_IP1 + k));
  }
  group->Add(grid, 0, wxALL, 10);
  top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);

  // The new tick is stored before the page's handler runs, and the control states come last so
  // that they follow what the handler changed.
  enable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    m_exch.m_enable = event.IsChecked();
    m_exch.OnEnableClicked();
    ApplyControlStates();
  });
  for (int k = 0; k < CDataExchDlg::kHosts; ++k) {
    // Bound on the panel by id: a command event climbs from the field through the group box to
    // here. k is copied because the loop is long over when the event comes.
    Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) { m_exch.OnHostIpChanged(k); },
         CDataExchDlg::IDC_HOST_IP1 + k);
  }
}

std::vector<qrv::BoundValue> CDataExchPanel::Values() {
  std::vector<qrv::BoundValue> values{{CDataExchDlg::IDC_ENABLE, &m_exch.m_enable}};
  for (int k = 0; k < CDataExchDlg::kHosts; ++k)
    values.push_back({CDataExchDlg::IDC_HOST_IP1 + k, &m_exch.m_hostIp[k]});
  return values;
}

// The communication addresses are shown only, beside the table.
void CDataExchPanel::ValuesToControls() {
  Controls().Put(Values());
  for (int k = 0; k < CDataExchDlg::kHosts; ++k)
    Controls().SetLabel(CDataExchDlg::IDC_COMM_ADDRESS1 + k, wxString::FromUTF8(m_exch.m_commAddress[k]));
}

bool CDataExchPanel::ControlsToValues() {
  Controls().Take(Values());
  return true;
}

}  // namespace fw::ui
