/*
 * Lays out the ARP table's rows and passes clicks, IP edits and MAC focus changes to the page
 * object m_arp. The enable flag is stored as soon as the box is clicked, while the addresses are
 * moved in ControlsToValues(). Rows count from 1 in calls to the page and from 0 in control ids
 * and arrays.
 */
#include "modules/kq40/ui/static_arp_panel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/ip_address_ctrl.h"
#include "common/ui/mac_addr_edit_ctrl.h"
#include "common/ui/field_leave.h"

namespace kq40 {

using StaticArpDlg = CStaticARPDlg;

CStaticARPPanel::CStaticARPPanel(wxWindow* parent, CStaticARPDlg& page,
                                 fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_arp(page) {}

void CStaticARPPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxCheckBox(this, StaticArpDlg::IDC_ENABLE, "Enable ARP Table "), 0, wxALL, 10);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "ARP Table Setup");
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, wxSize(16, 4));
  for (const char* title : {"No.", "IP Address", "MAC Address"})
    grid->Add(new wxStaticText(box, wxID_ANY, title));
  for (int k = 1; k <= StaticArpDlg::kRows; ++k) {
    grid->Add(new wxStaticText(box, wxID_ANY, wxString::Format("%d.", k)), 0,
              wxALIGN_CENTER_VERTICAL);
    // Row 5, for example, gets the ids IDC_IP1 + 4 and IDC_MAC1 + 4.
    grid->Add(new qrv::IPAddressCtrl(box, StaticArpDlg::IDC_IP1 + k - 1));
    auto* mac = new qrv::CMACAddrEdit(box, StaticArpDlg::IDC_MAC1 + k - 1, wxDefaultPosition,
                                         wxSize(160, -1));
    grid->Add(mac);
    // The page marks a MAC row when its field is entered, so no text event is bound for it. Skip()
    // lets the control do its own focus handling.
    mac->Bind(wxEVT_SET_FOCUS, [this, k](wxFocusEvent& e) {
      m_arp.OnMacSetFocus(k);
      e.Skip();
    });
    // After the focus has settled: a message box inside the focus change
    // would fight it.
    qrv::BindLeaveCheck(*mac, [this, k] { CallAfter([this, k] { m_arp.OnMacKillFocus(k); }); });
  }
  group->Add(grid, 0, wxALL, 8);
  top->Add(group, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);

  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
    // Stored before the call, so that OnEnableClicked() sees the new state.
    m_arp.m_enable = e.IsChecked();
    m_arp.OnEnableClicked();
    ApplyControlStates();
  }, StaticArpDlg::IDC_ENABLE);
  // One handler serves the whole id range: an event from IDC_IP1 + 7 comes out as row 8.
  Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    m_arp.OnIpChanged(e.GetId() - StaticArpDlg::IDC_IP1 + 1);
  }, StaticArpDlg::IDC_IP1, StaticArpDlg::IDC_IP1 + StaticArpDlg::kRows - 1);
}

std::vector<qrv::BoundValue> CStaticARPPanel::Values() {
  std::vector<qrv::BoundValue> values{{StaticArpDlg::IDC_ENABLE, &m_arp.m_enable}};
  for (int k = 0; k < StaticArpDlg::kRows; ++k) values.push_back({StaticArpDlg::IDC_IP1 + k, &m_arp.m_ip[k]});
  return values;
}

// The MAC edits hold their own text, moved beside the table.
void CStaticARPPanel::ValuesToControls() {
  Controls().Put(Values());
  for (int k = 0; k < StaticArpDlg::kRows; ++k)
    if (auto* mac = Controls().Find<qrv::CMACAddrEdit>(StaticArpDlg::IDC_MAC1 + k)) mac->ChangeValue(m_arp.m_mac[k]);
}

bool CStaticARPPanel::ControlsToValues() {
  Controls().Take(Values());
  // MAC texts are taken as typed, short ones included; the page checks them in OnApply().
  for (int k = 0; k < StaticArpDlg::kRows; ++k)
    if (auto* mac = Controls().Find<qrv::CMACAddrEdit>(StaticArpDlg::IDC_MAC1 + k))
      m_arp.m_mac[k] = mac->GetValue().ToStdString();
  return true;
}

}  // namespace kq40
