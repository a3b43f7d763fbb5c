/*
 * Lays out an enable box and a numbered table of address and netmask fields, and copies them to
 * and from the page through one list of ids and members. A single text handler serves all the
 * fields: it works out the row from the control's id, takes the controls' values into the page and
 * then reports the row. This relies on the address ids and the netmask ids each forming an
 * unbroken run, with the addresses first.
 */
#include "modules/framework/ui/ip_filter_panel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/ip_address_ctrl.h"

namespace fw::ui {

using IpFilterDlg = fw::CIPFilterDlg;

CIPFilterPanel::CIPFilterPanel(wxWindow* parent, fw::CIPFilterDlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_filter(page) {}

// The column titles, the note and the number of rows shown are read from the page here, so they
// must be set before this runs.
void CIPFilterPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxCheckBox(this, IpFilterDlg::IDC_ENABLE_FILTER,
                          "Enable IP Filter  (Only the IP address listed below are allowed to "
                          "access)"),
           0, wxALL, 10);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "IP Filter Setup");
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, wxSize(16, 4));
  for (const std::string& title : {std::string("No."), m_filter.m_firstColumnTitle,
                                   m_filter.m_secondColumnTitle}) {
    grid->Add(new wxStaticText(box, wxID_ANY, title));
  }
  for (int n = 1; n <= IpFilterDlg::kEntries; ++n) {
    wxWindow* row[] = {new wxStaticText(box, wxID_ANY, wxString::Format("%d.", n)),
                       new qrv::IPAddressCtrl(box, IpFilterDlg::AddressControl(n)),
                       new qrv::IPAddressCtrl(box, IpFilterDlg::NetmaskControl(n))};
    grid->Add(row[0], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row[1]);
    grid->Add(row[2]);
    // Entries beyond those shown exist hidden: they keep what was read.
    if (n > m_filter.m_shownEntries) {
      for (wxWindow* w : row) w->Hide();
    }
  }
  group->Add(grid, 0, wxALL, 8);
  if (!m_filter.m_note.empty()) group->Add(new wxStaticText(box, wxID_ANY, m_filter.m_note), 0, wxALL, 8);
  top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);

  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
    m_filter.m_enable = e.IsChecked();
    m_filter.OnEnableClicked();
    ApplyControlStates();
  }, IpFilterDlg::IDC_ENABLE_FILTER);
  Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    const int id = e.GetId();
    // Turns an id into a row from 1: two past the first address id gives 3, and so does two past
    // the first netmask id. An id lying between the two runs comes out above kEntries and is
    // dropped below.
    const int n = id < IpFilterDlg::NetmaskControl(1) ? id - IpFilterDlg::AddressControl(1) + 1
                                              : id - IpFilterDlg::NetmaskControl(1) + 1;
    if (n < 1 || n > IpFilterDlg::kEntries) return;
    // Takes the typed text into the page first, so that OnEntryChanged finds the new value in the
    // members.
    ControlsToValues();
    m_filter.OnEntryChanged(n);
  }, IpFilterDlg::AddressControl(1), IpFilterDlg::NetmaskControl(IpFilterDlg::kEntries));
}

std::vector<qrv::BoundValue> CIPFilterPanel::Values() {
  std::vector<qrv::BoundValue> values{{IpFilterDlg::IDC_ENABLE_FILTER, &m_filter.m_enable}};
  // Hidden rows are listed too, so their addresses make the round trip through the controls. Rows
  // count from 1 and the arrays from 0: row 3 is m_address[2].
  for (int n = 1; n <= IpFilterDlg::kEntries; ++n) {
    values.push_back({IpFilterDlg::AddressControl(n), &m_filter.m_address[n - 1]});
    values.push_back({IpFilterDlg::NetmaskControl(n), &m_filter.m_netmask[n - 1]});
  }
  return values;
}

void CIPFilterPanel::ValuesToControls() { Controls().Put(Values()); }

// No entry is refused here, so the result is true whatever was typed.
bool CIPFilterPanel::ControlsToValues() {
  Controls().Take(Values());
  return true;
}

}  // namespace fw::ui
