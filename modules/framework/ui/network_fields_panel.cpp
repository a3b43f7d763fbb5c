#include "modules/framework/ui/network_fields_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/ip_address_ctrl.h"
#include "modules/framework/ui/network_edits.h"
#include "common/ui/byte_text.h"

namespace fw::ui {

using F = NetworkFields;

wxBoxSizer* NewAddressWithRefresh(wxWindow* parent, int addressId, int refreshId) {
  auto* ip = new qrv::IPAddressCtrl(parent, addressId);
  ip->SetFieldRange(0, 1, 223);
  ip->SetFieldRange(1, 0, 254);
  ip->SetFieldRange(2, 0, 254);
  ip->SetFieldRange(3, 1, 254);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(ip);
  row->Add(new wxButton(parent, refreshId, "Refresh"), 0, wxLEFT, 6);
  return row;
}

NetworkFieldsPanel::NetworkFieldsPanel(wxWindow* parent, SettingsPage& page,
                                       NetworkFields& fields, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_fields(fields) {}

NetworkFieldsPanel::NetworkSetup NetworkFieldsPanel::CreateNetworkSetup(const char* nameLabel,
                                                                        int nameMaxChars) {
  NetworkSetup s;
  s.nameRow = new wxBoxSizer(wxHORIZONTAL);
  s.nameRow->Add(new wxStaticText(this, wxID_ANY, nameLabel), 0, wxALIGN_CENTER_VERTICAL);
  auto* name = new wxTextCtrl(this, F::IDC_NAME, "", wxDefaultPosition, wxSize(240, -1));
  qrv::LimitDeviceBytes(name, static_cast<std::size_t>(nameMaxChars));
  s.nameRow->Add(name, 0, wxLEFT, 12);

  s.group = new wxStaticBoxSizer(wxVERTICAL, this, "Network Setup");
  s.box = s.group->GetStaticBox();
  s.grid = new wxFlexGridSizer(2, wxSize(12, 6));
  auto label = [&s](const char* text) {
    s.grid->Add(new wxStaticText(s.box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };
  s.ipConfig = new wxChoice(s.box, F::IDC_IP_CONFIG);
  label("IP Configuration");
  s.grid->Add(s.ipConfig);
  wxBoxSizer* ipRow = NewAddressWithRefresh(s.box, F::IDC_IP, F::IDC_REFRESH);
  label("IP Address");
  s.grid->Add(ipRow);
  label("Netmask");
  s.grid->Add(new qrv::IPAddressCtrl(s.box, F::IDC_NETMASK));
  label("Gateway");
  s.grid->Add(new qrv::IPAddressCtrl(s.box, F::IDC_GATEWAY));
  s.group->Add(s.grid, 0, wxALL, 8);
  return s;
}

void NetworkFieldsPanel::BindNetworkHandlers() {
  BindNetworkEdits(*this, m_fields);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ControlsToValues();
    m_fields.OnIpConfigChanged();
    ApplyControlStates();
  }, F::IDC_IP_CONFIG);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ControlsToValues();
    m_fields.OnRefresh();
  }, F::IDC_REFRESH);
}

std::vector<qrv::BoundValue> NetworkFieldsPanel::NetworkValues() {
  NetworkFields& f = m_fields;
  return {{F::IDC_NAME, &f.m_name},
          {F::IDC_IP_CONFIG, &f.m_ipConfig},
          {F::IDC_IP, &f.m_ip},
          {F::IDC_NETMASK, &f.m_netmask},
          {F::IDC_GATEWAY, &f.m_gateway}};
}

void NetworkFieldsPanel::ValuesToControls() {
  // Only a changed address is put back, so a half-typed one stays.
  Controls().Replace(NetworkValues());
}

bool NetworkFieldsPanel::ControlsToValues() {
  Controls().Take(NetworkValues());
  return true;
}

}  // namespace fw::ui
