#include "modules/gateway/ui/basic_panel.h"

#include <algorithm>
#include <cstdlib>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/byte_text.h"
#include "common/ui/ip_address_ctrl.h"
#include "common/ui/mac_addr_edit_ctrl.h"
#include "modules/framework/ui/network_edits.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/framework/ui/network_fields_panel.h"

namespace gw::ui {
namespace {

using Dlg = gw::CBasicDlg;

constexpr const char* kIpv6Mask = "####:####:####:####:####:####:####:####";

}  // namespace

CBasicPanel::CBasicPanel(wxWindow* parent, gw::CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_basic(page), m_sheet(sheet) {
  page.SetSheet(this);
}

void CBasicPanel::CreateControls() {
  auto row = [](wxWindow* box, wxFlexGridSizer* grid, const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND);
  };
  auto choice = [](wxWindow* box, int id, std::initializer_list<const char*> items) {
    auto* c = new wxChoice(box, id);
    for (const char* item : items) c->Append(item);
    return c;
  };
  auto edit = [](wxWindow* box, int id, unsigned long maxChars, int width = 80) {
    auto* e = new wxTextCtrl(box, id, "", wxDefaultPosition, wxSize(width, -1));
    qrv::LimitDeviceBytes(e, maxChars);
    return e;
  };

  auto* network = new wxStaticBoxSizer(wxVERTICAL, this, "Network Setup");
  wxWindow* nbox = network->GetStaticBox();
  auto* ngrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(nbox, ngrid, "Module Name", edit(nbox, Dlg::IDC_NAME, Dlg::kNameMaxChars, 220));
  auto* master = choice(nbox, Dlg::IDC_MASTER_CONFIG, {"Serial Master", "Serial Slave"});
  if (m_basic.MasterConfigItems() > 2) master->Append(Dlg::kDeviceServerText);
  row(nbox, ngrid, "Master Configuration", master);
  row(nbox, ngrid, "IP Configuration", choice(nbox, Dlg::IDC_IP_CONFIG, {"Static", "DHCP"}));
  wxBoxSizer* ipRow = fw::ui::NewAddressWithRefresh(nbox, Dlg::IDC_IP, Dlg::IDC_REFRESH);
  ngrid->Add(new wxStaticText(nbox, wxID_ANY, "IP Address"), 0, wxALIGN_CENTER_VERTICAL);
  ngrid->Add(ipRow);
  row(nbox, ngrid, "Netmask", new qrv::IPAddressCtrl(nbox, Dlg::IDC_NETMASK));
  row(nbox, ngrid, "Gateway", new qrv::IPAddressCtrl(nbox, Dlg::IDC_GATEWAY));
  if (m_basic.Rules().applicationProtocol) {
    // No IPv6 row: the application protocol stands in its place.
    auto* protocol = new wxChoice(nbox, Dlg::IDC_APP_PROTOCOL);
    for (const char* item : Dlg::kAppProtocols) protocol->Append(item);
    row(nbox, ngrid, "Application Protocol", protocol);
    network->Add(ngrid, 0, wxALL, 8);
  } else {
    network->Add(ngrid, 0, wxALL, 8);
    network->Add(new wxCheckBox(nbox, Dlg::IDC_ENABLE_IPV6, "Enable IPv6"), 0, wxLEFT, 8);
    auto* ipv6 = new qrv::CMACAddrEdit(nbox, Dlg::IDC_IPV6, wxDefaultPosition, wxSize(330, -1));
    ipv6->SetMask(kIpv6Mask);
    network->Add(ipv6, 0, wxALL, 8);
  }

  auto* serial = new wxStaticBoxSizer(wxVERTICAL, this, "Serial Setup");
  wxWindow* sbox = serial->GetStaticBox();
  auto* sgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(sbox, sgrid, "COM Protocol Setup",
      choice(sbox, Dlg::IDC_COM_PROTOCOL,
             {"Modbus COM1 (RS-232)", "Modbus COM2 (RS-485)", "User Define COM1 (RS-232)",
              "User Define COM2 (RS-485)"}));
  auto* baud = new wxChoice(sbox, Dlg::IDC_BAUDRATE);
  for (int rate : Dlg::kBaudRates) baud->Append(wxString::Format("%d", rate));
  row(sbox, sgrid, "Baudrate", baud);
  row(sbox, sgrid, "Data Length", choice(sbox, Dlg::IDC_DATA_LENGTH, {"7", "8"}));
  row(sbox, sgrid, "Parity", choice(sbox, Dlg::IDC_PARITY, {"None", "Odd", "Even"}));
  row(sbox, sgrid, "Stop Bits", choice(sbox, Dlg::IDC_STOP_BITS, {"1", "2"}));
  row(sbox, sgrid, "Mode", choice(sbox, Dlg::IDC_MODE, {"ASCII", "RTU"}));
  auto* stationRow = new wxBoxSizer(wxHORIZONTAL);
  stationRow->Add(edit(sbox, Dlg::IDC_STATION, 3, 60));
  auto* spin = new wxSpinButton(sbox, Dlg::IDC_STATION_SPIN);
  spin->SetRange(Dlg::kStationRange.min, Dlg::kStationRange.max);
  stationRow->Add(spin);
  sgrid->Add(new wxStaticText(sbox, wxID_ANY, "Station Address"), 0, wxALIGN_CENTER_VERTICAL);
  sgrid->Add(stationRow);
  // A timer edit, with its range beside it where the variant shows that.
  auto timer = [&](const char* label, int id, fw::IntRange range, const char* unit) {
    sgrid->Add(new wxStaticText(sbox, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(edit(sbox, id, 5));
    if (m_basic.Rules().timerRangeLabels) {
      line->Add(new wxStaticText(sbox, wxID_ANY,
                                 wxString::Format("(%d - %d %s)", range.min, range.max, unit)),
                0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    }
    sgrid->Add(line, 0, wxEXPAND);
  };
  const gw::TimerRanges& ranges = m_basic.Ranges();
  timer("Delay Time  (ms)", Dlg::IDC_DELAY, ranges.delay, "ms");
  timer("Keep Alive Time (s)", Dlg::IDC_KEEP_ALIVE, ranges.keepAlive, "s");
  timer("Modbus Timeout  (ms)", Dlg::IDC_MODBUS_TIMEOUT, ranges.modbusTimeout, "ms");
  serial->Add(sgrid, 0, wxALL, 8);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(network, 0, wxALL, 10);
  top->Add(serial, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);
  BindHandlers();
}

void CBasicPanel::BindHandlers() {
  auto onText = [this](int id, void (Dlg::*handler)()) {
    Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (m_basic.*handler)(); }, id);
  };
  fw::ui::BindNetworkEdits(*this, m_basic);
  onText(Dlg::IDC_IPV6, &Dlg::OnIpv6Changed);
  for (int id : {Dlg::IDC_STATION, Dlg::IDC_DELAY, Dlg::IDC_KEEP_ALIVE, Dlg::IDC_MODBUS_TIMEOUT})
    onText(id, &Dlg::OnSerialFieldChanged);
  auto onChoice = [this](int id, void (Dlg::*handler)()) {
    Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent&) { Switched(handler); }, id);
  };
  onChoice(Dlg::IDC_IP_CONFIG, &Dlg::OnIpConfigChanged);
  onChoice(Dlg::IDC_MASTER_CONFIG, &Dlg::OnSelchangeMasterConfig);
  onChoice(Dlg::IDC_COM_PROTOCOL, &Dlg::OnSelchangeComProtocol);
  onChoice(Dlg::IDC_MODE, &Dlg::OnSelchangeMode);
  for (int id : {Dlg::IDC_BAUDRATE, Dlg::IDC_DATA_LENGTH, Dlg::IDC_PARITY, Dlg::IDC_STOP_BITS})
    onChoice(id, &Dlg::OnSerialFieldChanged);
  if (m_basic.Rules().applicationProtocol) {
    onChoice(Dlg::IDC_APP_PROTOCOL, &Dlg::OnSelchangeAppProtocol);
  } else {
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Switched(&Dlg::OnEnableIpv6Clicked); },
         Dlg::IDC_ENABLE_IPV6);
  }
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_basic.OnRefresh(); }, Dlg::IDC_REFRESH);
  Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
    if (auto* station = Controls().Find<wxTextCtrl>(Dlg::IDC_STATION))
      station->SetValue(wxString::Format("%d", e.GetPosition()));
  }, Dlg::IDC_STATION_SPIN);
  if (wxWindow* station = FindWindow(Dlg::IDC_STATION)) {
    station->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      ControlsToValues();
      m_basic.OnKillfocusStation();
      e.Skip();
    });
  }
}

void CBasicPanel::Switched(void (Dlg::*handler)()) {
  ControlsToValues();
  (m_basic.*handler)();
  ValuesToControls();
  ApplyControlStates();
}

std::vector<qrv::BoundValue> CBasicPanel::Values() {
  Dlg& b = m_basic;
  std::vector<qrv::BoundValue> values{{Dlg::IDC_NAME, &b.m_name},
                                      {Dlg::IDC_MASTER_CONFIG, &b.m_masterConfig},
                                      {Dlg::IDC_IP_CONFIG, &b.m_ipConfig},
                                      {Dlg::IDC_IP, &b.m_ip},
                                      {Dlg::IDC_NETMASK, &b.m_netmask},
                                      {Dlg::IDC_GATEWAY, &b.m_gateway}};
  // Control 1075 is the application protocol where the variant has one,
  // else the IPv6 switch.
  if (b.Rules().applicationProtocol) {
    values.push_back({Dlg::IDC_APP_PROTOCOL, &b.m_appProtocol});
  } else {
    values.push_back({Dlg::IDC_ENABLE_IPV6, &b.m_enableIpv6});
    values.push_back({Dlg::IDC_IPV6, &b.m_ipv6});
  }
  values.insert(values.end(), {{Dlg::IDC_COM_PROTOCOL, &b.m_protocol},
                               {Dlg::IDC_BAUDRATE, &b.m_baud},
                               {Dlg::IDC_DATA_LENGTH, &b.m_dataLength},
                               {Dlg::IDC_PARITY, &b.m_parity},
                               {Dlg::IDC_STOP_BITS, &b.m_stopBits},
                               {Dlg::IDC_MODE, &b.m_mode},
                               {Dlg::IDC_STATION, &b.m_station},
                               {Dlg::IDC_DELAY, &b.m_delay},
                               {Dlg::IDC_KEEP_ALIVE, &b.m_keepAlive},
                               {Dlg::IDC_MODBUS_TIMEOUT, &b.m_modbusTimeout}});
  return values;
}

void CBasicPanel::ValuesToControls() {
  Controls().Put(Values());
  if (auto* spin = Controls().Find<wxSpinButton>(Dlg::IDC_STATION_SPIN))
    spin->SetValue(std::clamp(std::atoi(m_basic.m_station.c_str()), Dlg::kStationRange.min,
                              Dlg::kStationRange.max));
}

// Every control holds a value the page takes as it is; the page checks
// the timers and the station itself.
bool CBasicPanel::ControlsToValues() {
  Controls().Take(Values());
  return true;
}

void CBasicPanel::CloseSheet() {
  // After the Apply that asked has finished.
  m_sheet.CallAfter([sheet = &m_sheet] {
    if (sheet->IsModal()) sheet->EndModal(wxID_CANCEL);
  });
}

void CBasicPanel::QuerySiblings() { m_sheet.QuerySiblings(); }

void CBasicPanel::FocusControl(int controlId) {
  Controls().FocusEdit(controlId);
}

}  // namespace gw::ui
