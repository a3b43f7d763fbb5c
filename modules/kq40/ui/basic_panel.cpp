#include "modules/kq40/ui/basic_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/byte_text.h"
#include "common/ui/ip_address_ctrl.h"
#include "common/ui/labelled_row.h"
#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/ui/network_edits.h"
#include "common/core/controls/time_zone_list.h"

namespace kq40 {
namespace {

using Dlg = CBasicDlg;

}  // namespace

CBasicPanel::CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : fw::ui::SettingsPagePanel(parent, page, sheet), m_basic(page) {}

void CBasicPanel::CreateControls() {
  auto row = [this](wxWindow* box, wxFlexGridSizer* grid, const char* label, wxWindow* control) {
    m_labels[control->GetId()] = qrv::ui::AddLabelledRow(box, grid, label, control);
  };
  auto choice = [](wxWindow* box, int id, std::initializer_list<const char*> items) {
    auto* c = new wxChoice(box, id);
    for (const char* item : items) c->Append(item);
    return c;
  };

  auto* network = new wxStaticBoxSizer(wxVERTICAL, this, "Network Setup");
  wxWindow* nbox = network->GetStaticBox();
  auto* ngrid = new wxFlexGridSizer(2, wxSize(12, 6));
  auto* name = new wxTextCtrl(nbox, Dlg::IDC_NAME, "", wxDefaultPosition, wxSize(220, -1));
  qrv::LimitDeviceBytes(name, Dlg::kNameMaxChars);
  row(nbox, ngrid, "Module Name", name);
  row(nbox, ngrid, "Module Language",
      choice(nbox, Dlg::IDC_LANGUAGE, {"English", "Traditional Chinese", "Simplified Chinese"}));
  row(nbox, ngrid, "IP Configuration", choice(nbox, Dlg::IDC_IP_CONFIG, {"Static", "DHCP"}));
  fw::ui::AddAddressRows(nbox, Dlg::IDC_IP, Dlg::IDC_NETMASK, Dlg::IDC_GATEWAY,
                 [&](const char* label, wxWindow* control) { row(nbox, ngrid, label, control); });
  network->Add(ngrid, 0, wxALL, 8);

  auto* time = new wxStaticBoxSizer(wxVERTICAL, this, "Time Server Setup");
  m_timeServerGroup = time->GetStaticBox();
  wxWindow* tbox = m_timeServerGroup;
  time->Add(new wxCheckBox(tbox, Dlg::IDC_TIME_SERVER, "Enable Time Server "), 0, wxALL, 6);
  time->Add(new wxCheckBox(tbox, Dlg::IDC_DAYLIGHT, "Start Daylight Saving Time"), 0,
            wxLEFT | wxRIGHT, 6);
  auto* tgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(tbox, tgrid, "Time Server", new qrv::IPAddressCtrl(tbox, Dlg::IDC_TIME_SERVER_IP));
  auto* zone = new wxChoice(tbox, Dlg::IDC_TIME_ZONE, wxDefaultPosition, wxSize(260, -1));
  for (const qrv::TimeZoneEntry& z : qrv::TimeZoneList()) zone->Append(z.text);
  row(tbox, tgrid, "Time Zone", zone);
  time->Add(tgrid, 0, wxALL, 6);

  auto* protocol = new wxStaticBoxSizer(wxVERTICAL, this, "Protocol Select");
  m_protocolGroup = protocol->GetStaticBox();
  wxWindow* pbox = m_protocolGroup;
  protocol->Add(choice(pbox, Dlg::IDC_PROTOCOL, {"MELSEC", "MODBUS TCP"}), 0, wxALL, 6);
  protocol->Add(new wxCheckBox(pbox, Dlg::IDC_ENABLE_MODBUS, "Enable MODBUS TCP "), 0, wxALL, 6);
  auto* pgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(pbox, pgrid, "Network No.  (1-237)", new wxTextCtrl(pbox, Dlg::IDC_NETWORK));
  row(pbox, pgrid, "Station No.  (1-64)", new wxTextCtrl(pbox, Dlg::IDC_STATION));
  row(pbox, pgrid, "Mode", choice(pbox, Dlg::IDC_MODE, {"UDP", "TCP"}));
  row(pbox, pgrid, "Listen Port", new wxTextCtrl(pbox, Dlg::IDC_LISTEN_PORT));
  protocol->Add(pgrid, 0, wxALL, 6);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(time, 0, wxEXPAND | wxBOTTOM, 10);
  right->Add(protocol, 0, wxEXPAND);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(network, 0, wxALL, 10);
  top->Add(right, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);
  BindHandlers();
}

void CBasicPanel::BindHandlers() {
  auto onText = [this](int id, void (CBasicDlg::*handler)()) {
    Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (m_basic.*handler)(); }, id);
  };
  fw::ui::BindNetworkEdits(*this, m_basic);
  onText(Dlg::IDC_TIME_SERVER_IP, &Dlg::OnTimeServerIpChanged);
  onText(Dlg::IDC_NETWORK, &Dlg::OnNetworkStationChanged);
  onText(Dlg::IDC_STATION, &Dlg::OnNetworkStationChanged);
  onText(Dlg::IDC_LISTEN_PORT, &Dlg::OnListenPortOrModeChanged);
  auto onChoice = [this](int id, void (CBasicDlg::*handler)()) {
    Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent&) { Switched(handler); }, id);
  };
  onChoice(Dlg::IDC_LANGUAGE, &Dlg::OnLanguageChanged);
  onChoice(Dlg::IDC_IP_CONFIG, &Dlg::OnIpConfigChanged);
  onChoice(Dlg::IDC_PROTOCOL, &Dlg::OnProtocolChanged);
  onChoice(Dlg::IDC_TIME_ZONE, &Dlg::OnTimeZoneChanged);
  onChoice(Dlg::IDC_MODE, &Dlg::OnListenPortOrModeChanged);
  auto onCheck = [this](int id, void (CBasicDlg::*handler)()) {
    Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { Switched(handler); }, id);
  };
  onCheck(Dlg::IDC_TIME_SERVER, &Dlg::OnTimeServerClicked);
  onCheck(Dlg::IDC_DAYLIGHT, &Dlg::OnDaylightClicked);
  onCheck(Dlg::IDC_ENABLE_MODBUS, &Dlg::OnEnableModbusClicked);
}

void CBasicPanel::Switched(void (CBasicDlg::*handler)()) {
  const qrv::ControlBinder& c = Controls();
  c.GetSelection(Dlg::IDC_LANGUAGE, m_basic.m_language);
  c.GetSelection(Dlg::IDC_IP_CONFIG, m_basic.m_ipConfig);
  c.GetSelection(Dlg::IDC_PROTOCOL, m_basic.m_protocol);
  c.GetSelection(Dlg::IDC_TIME_ZONE, m_basic.m_timeZone);
  c.GetSelection(Dlg::IDC_MODE, m_basic.m_mode);
  c.GetCheck(Dlg::IDC_TIME_SERVER, m_basic.m_timeServer);
  c.GetCheck(Dlg::IDC_DAYLIGHT, m_basic.m_daylight);
  c.GetCheck(Dlg::IDC_ENABLE_MODBUS, m_basic.m_enableModbus);
  (m_basic.*handler)();
  ApplyControlStates();
  ApplyShown();
}

void CBasicPanel::ApplyShown() {
  for (int id : {Dlg::IDC_TIME_SERVER, Dlg::IDC_DAYLIGHT, Dlg::IDC_TIME_SERVER_IP,
                 Dlg::IDC_TIME_ZONE, Dlg::IDC_PROTOCOL, Dlg::IDC_ENABLE_MODBUS, Dlg::IDC_NETWORK,
                 Dlg::IDC_STATION, Dlg::IDC_MODE, Dlg::IDC_LISTEN_PORT}) {
    const bool shown = m_basic.IsControlShown(id);
    Controls().Show(id, shown);
    if (auto it = m_labels.find(id); it != m_labels.end()) it->second->Show(shown);
  }
  if (m_timeServerGroup) m_timeServerGroup->Show(m_basic.m_timeServerGroupShown);
  if (m_protocolGroup) {
    m_protocolGroup->Show(m_basic.m_protocolGroupShown);
    m_protocolGroup->SetLabel(m_basic.m_protocolGroupCaption);
  }
  Layout();
}

void CBasicPanel::ValuesToControls() {
  const qrv::ControlBinder& c = Controls();
  c.SetByteText(Dlg::IDC_NAME, m_basic.m_name);
  c.SetSelection(Dlg::IDC_LANGUAGE, m_basic.m_language);
  c.SetSelection(Dlg::IDC_IP_CONFIG, m_basic.m_ipConfig);
  c.SetAddress(Dlg::IDC_IP, m_basic.m_ip);
  c.SetAddress(Dlg::IDC_NETMASK, m_basic.m_netmask);
  c.SetAddress(Dlg::IDC_GATEWAY, m_basic.m_gateway);
  c.SetCheck(Dlg::IDC_TIME_SERVER, m_basic.m_timeServer);
  c.SetCheck(Dlg::IDC_DAYLIGHT, m_basic.m_daylight);
  c.SetAddress(Dlg::IDC_TIME_SERVER_IP, m_basic.m_timeServerIp);
  c.SetSelection(Dlg::IDC_TIME_ZONE, m_basic.m_timeZone);
  c.SetSelection(Dlg::IDC_PROTOCOL, m_basic.m_protocol);
  c.SetCheck(Dlg::IDC_ENABLE_MODBUS, m_basic.m_enableModbus);
  c.SetText(Dlg::IDC_NETWORK, wxString::Format("%d", m_basic.m_network));
  c.SetText(Dlg::IDC_STATION, wxString::Format("%d", m_basic.m_station));
  c.SetSelection(Dlg::IDC_MODE, m_basic.m_mode);
  c.SetText(Dlg::IDC_LISTEN_PORT, wxString::Format("%d", m_basic.m_listenPort));
  ApplyShown();
}

// Tells the standard message, puts the caret into the field and leaves the
// value alone.
bool CBasicPanel::TakeInt(int id, fw::IntRange range, int& value) {
  auto* edit = Controls().Find<wxTextCtrl>(id);
  if (!edit) return true;
  if (auto message = fw::ExchangeInt(qrv::TypedText(edit->GetValue()), range, value)) {
    MessageBox(fw::IDS_NONE, *message, fw::BoxStyle::Ok);
    edit->SetFocus();
    edit->SelectAll();
    return false;
  }
  return true;
}

bool CBasicPanel::ControlsToValues() {
  // A name the code page cannot hold, or too long, is refused by the page.
  if (!Controls().GetByteText(Dlg::IDC_NAME, m_basic.m_name)) return false;
  if (!TakeInt(Dlg::IDC_NETWORK, Dlg::kNetworkRange, m_basic.m_network) ||
      !TakeInt(Dlg::IDC_STATION, Dlg::kStationRange, m_basic.m_station) ||
      !TakeInt(Dlg::IDC_LISTEN_PORT, Dlg::kListenPortRange, m_basic.m_listenPort))
    return false;
  const qrv::ControlBinder& c = Controls();
  c.GetAddress(Dlg::IDC_IP, m_basic.m_ip);
  c.GetAddress(Dlg::IDC_NETMASK, m_basic.m_netmask);
  c.GetAddress(Dlg::IDC_GATEWAY, m_basic.m_gateway);
  c.GetAddress(Dlg::IDC_TIME_SERVER_IP, m_basic.m_timeServerIp);
  // Combos and check boxes are taken as they change.
  return true;
}

}  // namespace kq40
