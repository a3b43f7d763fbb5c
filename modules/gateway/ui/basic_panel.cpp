/*
 * Ties the controls of the gateway's Basic page to the members of its page object through the one
 * table that Values returns, read in both directions. A choice or check box goes through Switched,
 * which copies the controls in, runs the page's handler and copies the result back; a text change
 * bound through onText only calls its handler. The page's rules settle which controls exist, and
 * CreateControls, BindHandlers and Values must follow the same rule for the application protocol.
 * Calls the other way, from page to sheet, arrive at CloseSheet, QuerySiblings and FocusControl.
 */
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

#include "common/ui/spin_buddy.h"
#include "common/ui/byte_text.h"
#include "common/ui/ip_address_ctrl.h"
#include "common/ui/mac_addr_edit_ctrl.h"
#include "modules/framework/ui/network_edits.h"
#include "modules/framework/ui/property_sheet.h"
#include "modules/framework/ui/network_fields_panel.h"
#include "common/ui/field_leave.h"

namespace gw::ui {
namespace {

using BasicDlg = gw::CBasicDlg;

// Eight groups of four places with colons between them, the unshortened form of an IPv6 address.
constexpr const char* kIpv6Mask = "####:####:####:####:####:####:####:####";

}  // namespace

// The page is handed this panel as its sheet, which is how its requests to close or to focus an
// edit get here. The page and the property sheet are held by reference, so both must outlive their
// use by the panel.
CBasicPanel::CBasicPanel(wxWindow* parent, gw::CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_basic(page), m_sheet(sheet) {
  page.SetSheet(this);
}

// Controls are children of their static boxes, not of the panel. Their command events still travel
// up the window tree, so BindHandlers can catch them on the panel by control id.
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
  row(nbox, ngrid, "Module Name", edit(nbox, BasicDlg::IDC_NAME, BasicDlg::kNameMaxChars, 220));
  auto* master = choice(nbox, BasicDlg::IDC_MASTER_CONFIG, {"Serial Master", "Serial Slave"});
  // The third entry is appended last, so Serial Master and Serial Slave keep positions 0 and 1
  // whether or not it is there.
  if (m_basic.MasterConfigItems() > 2) master->Append(BasicDlg::kDeviceServerText);
  row(nbox, ngrid, "Master Configuration", master);
  row(nbox, ngrid, "IP Configuration", choice(nbox, BasicDlg::IDC_IP_CONFIG, {"Static", "DHCP"}));
  wxBoxSizer* ipRow = fw::ui::NewAddressWithRefresh(nbox, BasicDlg::IDC_IP, BasicDlg::IDC_REFRESH);
  ngrid->Add(new wxStaticText(nbox, wxID_ANY, "IP Address"), 0, wxALIGN_CENTER_VERTICAL);
  ngrid->Add(ipRow);
  row(nbox, ngrid, "Netmask", new qrv::IPAddressCtrl(nbox, BasicDlg::IDC_NETMASK));
  row(nbox, ngrid, "Gateway", new qrv::IPAddressCtrl(nbox, BasicDlg::IDC_GATEWAY));
  // BindHandlers and Values test this same rule. A change to one branch has to be made in all
  // three places, or a control is shown that nobody reads or answers.
  if (m_basic.Rules().applicationProtocol) {
    // No IPv6 row: the application protocol stands in its place.
    auto* protocol = new wxChoice(nbox, BasicDlg::IDC_APP_PROTOCOL);
    for (const char* item : BasicDlg::kAppProtocols) protocol->Append(item);
    row(nbox, ngrid, "Application Protocol", protocol);
    network->Add(ngrid, 0, wxALL, 8);
  } else {
    network->Add(ngrid, 0, wxALL, 8);
    network->Add(new wxCheckBox(nbox, BasicDlg::IDC_ENABLE_IPV6, "Enable IPv6"), 0, wxLEFT, 8);
    auto* ipv6 = new qrv::CMACAddrEdit(nbox, BasicDlg::IDC_IPV6, wxDefaultPosition, wxSize(330, -1));
    ipv6->SetMask(kIpv6Mask);
    network->Add(ipv6, 0, wxALL, 8);
  }

  auto* serial = new wxStaticBoxSizer(wxVERTICAL, this, "Serial Setup");
  wxWindow* sbox = serial->GetStaticBox();
  auto* sgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(sbox, sgrid, "COM Protocol Setup",
      choice(sbox, BasicDlg::IDC_COM_PROTOCOL,
             {"Modbus COM1 (RS-232)", "Modbus COM2 (RS-485)", "User Define COM1 (RS-232)",
              "User Define COM2 (RS-485)"}));
  auto* baud = new wxChoice(sbox, BasicDlg::IDC_BAUDRATE);
  for (int rate : BasicDlg::kBaudRates) baud->Append(wxString::Format("%d", rate));
  row(sbox, sgrid, "Baudrate", baud);
  row(sbox, sgrid, "Data Length", choice(sbox, BasicDlg::IDC_DATA_LENGTH, {"7", "8"}));
  row(sbox, sgrid, "Parity", choice(sbox, BasicDlg::IDC_PARITY, {"None", "Odd", "Even"}));
  row(sbox, sgrid, "Stop Bits", choice(sbox, BasicDlg::IDC_STOP_BITS, {"1", "2"}));
  row(sbox, sgrid, "Mode", choice(sbox, BasicDlg::IDC_MODE, {"ASCII", "RTU"}));
  auto* stationRow = new wxBoxSizer(wxHORIZONTAL);
  // Three characters are enough for any station up to 247 but also let 300 through, so the range
  // itself is checked when the field is left.
  stationRow->Add(edit(sbox, BasicDlg::IDC_STATION, 3, 60));
  auto* spin = new wxSpinButton(sbox, BasicDlg::IDC_STATION_SPIN);
  spin->SetRange(BasicDlg::kStationRange.min, BasicDlg::kStationRange.max);
  stationRow->Add(spin);
  sgrid->Add(new wxStaticText(sbox, wxID_ANY, "Station Address"), 0, wxALIGN_CENTER_VERTICAL);
  sgrid->Add(stationRow);
  // A timer edit, with its range beside it where the variant shows that.
  auto timer = [&](const char* label, int id, fw::IntRange range, const char* unit) {
    sgrid->Add(new wxStaticText(sbox, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // Five characters admit numbers up to 99999, so the edit does not enforce the range; the label
    // beside it only tells the user. A range of 10 to 500 in ms would read "(10 - 500 ms)".
    line->Add(edit(sbox, id, 5));
    if (m_basic.Rules().timerRangeLabels) {
      line->Add(new wxStaticText(sbox, wxID_ANY,
                                 wxString::Format("(%d - %d %s)", range.min, range.max, unit)),
                0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    }
    sgrid->Add(line, 0, wxEXPAND);
  };
  const gw::TimerRanges& ranges = m_basic.Ranges();
  timer("Delay Time  (ms)", BasicDlg::IDC_DELAY, ranges.delay, "ms");
  timer("Keep Alive Time (s)", BasicDlg::IDC_KEEP_ALIVE, ranges.keepAlive, "s");
  timer("Modbus Timeout  (ms)", BasicDlg::IDC_MODBUS_TIMEOUT, ranges.modbusTimeout, "ms");
  serial->Add(sgrid, 0, wxALL, 8);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(network, 0, wxALL, 10);
  top->Add(serial, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);
  // Comes last because BindHandlers looks up the station edit and its spin button by id, and finds
  // them only once they have been made.
  BindHandlers();
}

void CBasicPanel::BindHandlers() {
  // Nothing is copied here, so the handler finds the page's value as it was at the last
  // ControlsToValues, not the text just typed. The member pointer is captured by value because the
  // lambda outlives this function.
  auto onText = [this](int id, void (BasicDlg::*handler)()) {
    Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (m_basic.*handler)(); }, id);
  };
  fw::ui::BindNetworkEdits(*this, m_basic);
  onText(BasicDlg::IDC_IPV6, &BasicDlg::OnIpv6Changed);
  for (int id : {BasicDlg::IDC_STATION, BasicDlg::IDC_DELAY, BasicDlg::IDC_KEEP_ALIVE, BasicDlg::IDC_MODBUS_TIMEOUT})
    onText(id, &BasicDlg::OnSerialFieldChanged);
  auto onChoice = [this](int id, void (BasicDlg::*handler)()) {
    Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent&) { Switched(handler); }, id);
  };
  onChoice(BasicDlg::IDC_IP_CONFIG, &BasicDlg::OnIpConfigChanged);
  onChoice(BasicDlg::IDC_MASTER_CONFIG, &BasicDlg::OnSelchangeMasterConfig);
  onChoice(BasicDlg::IDC_COM_PROTOCOL, &BasicDlg::OnSelchangeComProtocol);
  onChoice(BasicDlg::IDC_MODE, &BasicDlg::OnSelchangeMode);
  for (int id : {BasicDlg::IDC_BAUDRATE, BasicDlg::IDC_DATA_LENGTH, BasicDlg::IDC_PARITY, BasicDlg::IDC_STOP_BITS})
    onChoice(id, &BasicDlg::OnSerialFieldChanged);
  if (m_basic.Rules().applicationProtocol) {
    onChoice(BasicDlg::IDC_APP_PROTOCOL, &BasicDlg::OnSelchangeAppProtocol);
  } else {
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Switched(&BasicDlg::OnEnableIpv6Clicked); },
         BasicDlg::IDC_ENABLE_IPV6);
  }
  // Goes straight to the page, without the copying in and out that Switched does.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_basic.OnRefresh(); }, BasicDlg::IDC_REFRESH);
  auto* stationEdit = Controls().Find<wxTextCtrl>(BasicDlg::IDC_STATION);
  auto* stationSpin = Controls().Find<wxSpinButton>(BasicDlg::IDC_STATION_SPIN);
  if (stationEdit && stationSpin) qrv::PairSpinWithEdit(*stationSpin, *stationEdit);
  if (wxWindow* station = FindWindow(BasicDlg::IDC_STATION)) {
    // The typed text is copied to the page first, so that its station check judges what the user
    // has just entered; without that step a typed 300 would be judged by the older value.
    qrv::BindLeaveCheck(*station, [this] {
      ControlsToValues();
      m_basic.OnKillfocusStation();
    });
  }
}

// The order matters. Copying in first saves edits not yet taken: with a new name typed and DHCP
// then chosen, ValuesToControls would otherwise put the old name back over it. The handler may
// change values, so they are written out after it, and the control states are applied last, to
// match the outcome.
void CBasicPanel::Switched(void (BasicDlg::*handler)()) {
  ControlsToValues();
  (m_basic.*handler)();
  ValuesToControls();
  ApplyControlStates();
}

// Put and Take both use this table, so a control added here is filled and read alike. The entries
// point into the page object, and the table is built anew for each use. The station's spin button
// is not in it; ValuesToControls sets that one itself.
std::vector<qrv::BoundValue> CBasicPanel::Values() {
  BasicDlg& b = m_basic;
  std::vector<qrv::BoundValue> values{{BasicDlg::IDC_NAME, &b.m_name},
                                      {BasicDlg::IDC_MASTER_CONFIG, &b.m_masterConfig},
                                      {BasicDlg::IDC_IP_CONFIG, &b.m_ipConfig},
                                      {BasicDlg::IDC_IP, &b.m_ip},
                                      {BasicDlg::IDC_NETMASK, &b.m_netmask},
                                      {BasicDlg::IDC_GATEWAY, &b.m_gateway}};
  // Control 1075 is the application protocol where the variant has one,
  // else the IPv6 switch.
  if (b.Rules().applicationProtocol) {
    values.push_back({BasicDlg::IDC_APP_PROTOCOL, &b.m_appProtocol});
  } else {
    values.push_back({BasicDlg::IDC_ENABLE_IPV6, &b.m_enableIpv6});
    values.push_back({BasicDlg::IDC_IPV6, &b.m_ipv6});
  }
  values.insert(values.end(), {{BasicDlg::IDC_COM_PROTOCOL, &b.m_protocol},
                               {BasicDlg::IDC_BAUDRATE, &b.m_baud},
                               {BasicDlg::IDC_DATA_LENGTH, &b.m_dataLength},
                               {BasicDlg::IDC_PARITY, &b.m_parity},
                               {BasicDlg::IDC_STOP_BITS, &b.m_stopBits},
                               {BasicDlg::IDC_MODE, &b.m_mode},
                               {BasicDlg::IDC_STATION, &b.m_station},
                               {BasicDlg::IDC_DELAY, &b.m_delay},
                               {BasicDlg::IDC_KEEP_ALIVE, &b.m_keepAlive},
                               {BasicDlg::IDC_MODBUS_TIMEOUT, &b.m_modbusTimeout}});
  return values;
}

void CBasicPanel::ValuesToControls() {
  Controls().Put(Values());
  // The spin button needs a number inside its range whatever the text holds. With a range of 1 to
  // 247, "5a " gives 5, "300" gives 247, and an empty text, which atoi reads as 0, gives 1. Only
  // the button is clamped; the station text stays as it is.
  if (auto* spin = Controls().Find<wxSpinButton>(BasicDlg::IDC_STATION_SPIN))
    spin->SetValue(std::clamp(std::atoi(m_basic.m_station.c_str()), BasicDlg::kStationRange.min,
                              BasicDlg::kStationRange.max));
}

// Every control holds a value the page takes as it is; the page checks
// the timers and the station itself.
bool CBasicPanel::ControlsToValues() {
  Controls().Take(Values());
  return true;
}

// The closing is queued on the sheet and runs from the event loop. The lambda captures the sheet
// and not the panel, so it does not depend on the panel still being there.
void CBasicPanel::CloseSheet() {
  // After the Apply that asked has finished.
  m_sheet.CallAfter([sheet = &m_sheet] {
    // The sheet may have ended by the time this runs, or may not be modal at all, and EndModal is
    // valid only for a dialog that is being shown modally.
    if (sheet->IsModal()) sheet->EndModal(wxID_CANCEL);
  });
}

void CBasicPanel::QuerySiblings() { m_sheet.QuerySiblings(); }

void CBasicPanel::FocusControl(int controlId) {
  Controls().FocusEdit(controlId);
}

}  // namespace gw::ui
