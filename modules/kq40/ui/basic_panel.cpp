/*
 * Builds the Basic page's controls and carries values between them and the page object m_basic,
 * which decides what is enabled and shown. Values() pairs control ids with page members, and the
 * other methods pick rows from it by pointer type. Text edits only notify the page while they are
 * typed into and are taken together in ControlsToValues(), where a refused one stops the rest.
 * Combos and check boxes are taken at each change by Switched(), which then puts the page's new
 * states on the window. CreateControls() has to come first, since it makes the controls and binds
 * the handlers.
 */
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

using BasicDlg = CBasicDlg;

}  // namespace

CBasicPanel::CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : fw::ui::SettingsPagePanel(parent, page, sheet), m_basic(page) {}

void CBasicPanel::CreateControls() {
  // Keeps the label under its control's id, so that ApplyShown() can hide the two together. Check
  // boxes and the protocol list are added without it and have no entry in m_labels.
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
  auto* name = new wxTextCtrl(nbox, BasicDlg::IDC_NAME, "", wxDefaultPosition, wxSize(220, -1));
  qrv::LimitDeviceBytes(name, BasicDlg::kNameMaxChars);
  row(nbox, ngrid, "Module Name", name);
  row(nbox, ngrid, "Module Language",
      choice(nbox, BasicDlg::IDC_LANGUAGE, {"English", "Traditional Chinese", "Simplified Chinese"}));
  row(nbox, ngrid, "IP Configuration", choice(nbox, BasicDlg::IDC_IP_CONFIG, {"Static", "DHCP"}));
  fw::ui::AddAddressRows(nbox, BasicDlg::IDC_IP, BasicDlg::IDC_NETMASK, BasicDlg::IDC_GATEWAY,
                 [&](const char* label, wxWindow* control) { row(nbox, ngrid, label, control); });
  network->Add(ngrid, 0, wxALL, 8);

  // The static boxes of this group and the next are kept in members, because ApplyShown() hides
  // them whole and changes the second one's caption.
  auto* time = new wxStaticBoxSizer(wxVERTICAL, this, "Time Server Setup");
  m_timeServerGroup = time->GetStaticBox();
  wxWindow* tbox = m_timeServerGroup;
  time->Add(new wxCheckBox(tbox, BasicDlg::IDC_TIME_SERVER, "Enable Time Server "), 0, wxALL, 6);
  time->Add(new wxCheckBox(tbox, BasicDlg::IDC_DAYLIGHT, "Start Daylight Saving Time"), 0,
            wxLEFT | wxRIGHT, 6);
  auto* tgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(tbox, tgrid, "Time Server", new qrv::IPAddressCtrl(tbox, BasicDlg::IDC_TIME_SERVER_IP));
  auto* zone = new wxChoice(tbox, BasicDlg::IDC_TIME_ZONE, wxDefaultPosition, wxSize(260, -1));
  for (const qrv::TimeZoneEntry& z : qrv::TimeZoneList()) zone->Append(z.text);
  row(tbox, tgrid, "Time Zone", zone);
  time->Add(tgrid, 0, wxALL, 6);

  auto* protocol = new wxStaticBoxSizer(wxVERTICAL, this, "Protocol Select");
  m_protocolGroup = protocol->GetStaticBox();
  wxWindow* pbox = m_protocolGroup;
  protocol->Add(choice(pbox, BasicDlg::IDC_PROTOCOL, {"MELSEC", "MODBUS TCP"}), 0, wxALL, 6);
  protocol->Add(new wxCheckBox(pbox, BasicDlg::IDC_ENABLE_MODBUS, "Enable MODBUS TCP "), 0, wxALL, 6);
  auto* pgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  row(pbox, pgrid, "Network No.  (1-237)", new wxTextCtrl(pbox, BasicDlg::IDC_NETWORK));
  row(pbox, pgrid, "Station No.  (1-64)", new wxTextCtrl(pbox, BasicDlg::IDC_STATION));
  row(pbox, pgrid, "Mode", choice(pbox, BasicDlg::IDC_MODE, {"UDP", "TCP"}));
  row(pbox, pgrid, "Listen Port", new wxTextCtrl(pbox, BasicDlg::IDC_LISTEN_PORT));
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
  // The handler pointer is captured by value, as the lambda outlives this call. Command events
  // climb from a control through its static box to the panel, so binding by id here is enough.
  auto onText = [this](int id, void (CBasicDlg::*handler)()) {
    Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (m_basic.*handler)(); }, id);
  };
  fw::ui::BindNetworkEdits(*this, m_basic);
  onText(BasicDlg::IDC_TIME_SERVER_IP, &BasicDlg::OnTimeServerIpChanged);
  onText(BasicDlg::IDC_NETWORK, &BasicDlg::OnNetworkStationChanged);
  onText(BasicDlg::IDC_STATION, &BasicDlg::OnNetworkStationChanged);
  onText(BasicDlg::IDC_LISTEN_PORT, &BasicDlg::OnListenPortOrModeChanged);
  // Combos and check boxes go through Switched(), so their handlers find the new value already in
  // the page; the text handlers above are called without taking anything.
  auto onChoice = [this](int id, void (CBasicDlg::*handler)()) {
    Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent&) { Switched(handler); }, id);
  };
  onChoice(BasicDlg::IDC_LANGUAGE, &BasicDlg::OnLanguageChanged);
  onChoice(BasicDlg::IDC_IP_CONFIG, &BasicDlg::OnIpConfigChanged);
  onChoice(BasicDlg::IDC_PROTOCOL, &BasicDlg::OnProtocolChanged);
  onChoice(BasicDlg::IDC_TIME_ZONE, &BasicDlg::OnTimeZoneChanged);
  onChoice(BasicDlg::IDC_MODE, &BasicDlg::OnListenPortOrModeChanged);
  auto onCheck = [this](int id, void (CBasicDlg::*handler)()) {
    Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { Switched(handler); }, id);
  };
  onCheck(BasicDlg::IDC_TIME_SERVER, &BasicDlg::OnTimeServerClicked);
  onCheck(BasicDlg::IDC_DAYLIGHT, &BasicDlg::OnDaylightClicked);
  onCheck(BasicDlg::IDC_ENABLE_MODBUS, &BasicDlg::OnEnableModbusClicked);
}

// Takes the combos and check boxes together, not just the one changed, but no text edit, so a
// half-typed number is not refused here. Picking MODBUS TCP, for example, stores m_protocol first,
// so OnProtocolChanged() works on the new choice, and the controls are then enabled and shown from
// what it leaves behind.
void CBasicPanel::Switched(void (CBasicDlg::*handler)()) {
  Controls().Take(qrv::RowsOf<int*, bool*>(Values()));
  (m_basic.*handler)();
  ApplyControlStates();
  ApplyShown();
}

void CBasicPanel::ApplyShown() {
  // These are the controls of the two right-hand groups; those under Network Setup are not hidden
  // here.
  for (int id : {BasicDlg::IDC_TIME_SERVER, BasicDlg::IDC_DAYLIGHT, BasicDlg::IDC_TIME_SERVER_IP,
                 BasicDlg::IDC_TIME_ZONE, BasicDlg::IDC_PROTOCOL, BasicDlg::IDC_ENABLE_MODBUS, BasicDlg::IDC_NETWORK,
                 BasicDlg::IDC_STATION, BasicDlg::IDC_MODE, BasicDlg::IDC_LISTEN_PORT}) {
    const bool shown = m_basic.IsControlShown(id);
    Controls().Show(id, shown);
    // Only controls added through row() have a label, so for a check box the lookup finds nothing.
    if (auto it = m_labels.find(id); it != m_labels.end()) it->second->Show(shown);
  }
  // Both group pointers are null until CreateControls() has run.
  if (m_timeServerGroup) m_timeServerGroup->Show(m_basic.m_timeServerGroupShown);
  if (m_protocolGroup) {
    m_protocolGroup->Show(m_basic.m_protocolGroupShown);
    m_protocolGroup->SetLabel(m_basic.m_protocolGroupCaption);
  }
  // Hidden sizer items give up their space, so the panel is laid out again once the changes are
  // made.
  Layout();
}

// The edits of numbers are not in the table: they are put as decimal text
// and taken with their ranges' messages.
std::vector<qrv::BoundValue> CBasicPanel::Values() {
  // The rows point straight into the page, so taking a row writes the member itself and the page
  // must outlive the list. The member's type sorts the rows: std::string for the name,
  // std::uint32_t for the addresses, the rest for combos and check boxes.
  CBasicDlg& b = m_basic;
  return {{BasicDlg::IDC_NAME, &b.m_name},
          {BasicDlg::IDC_LANGUAGE, &b.m_language},
          {BasicDlg::IDC_IP_CONFIG, &b.m_ipConfig},
          {BasicDlg::IDC_IP, &b.m_ip},
          {BasicDlg::IDC_NETMASK, &b.m_netmask},
          {BasicDlg::IDC_GATEWAY, &b.m_gateway},
          {BasicDlg::IDC_TIME_SERVER, &b.m_timeServer},
          {BasicDlg::IDC_DAYLIGHT, &b.m_daylight},
          {BasicDlg::IDC_TIME_SERVER_IP, &b.m_timeServerIp},
          {BasicDlg::IDC_TIME_ZONE, &b.m_timeZone},
          {BasicDlg::IDC_PROTOCOL, &b.m_protocol},
          {BasicDlg::IDC_ENABLE_MODBUS, &b.m_enableModbus},
          {BasicDlg::IDC_MODE, &b.m_mode}};
}

// Ends with ApplyShown(), so a reload also brings visibility and the protocol group's caption up
// to date with the page.
void CBasicPanel::ValuesToControls() {
  const qrv::ControlBinder& c = Controls();
  c.Put(Values());
  c.SetText(BasicDlg::IDC_NETWORK, wxString::Format("%d", m_basic.m_network));
  c.SetText(BasicDlg::IDC_STATION, wxString::Format("%d", m_basic.m_station));
  c.SetText(BasicDlg::IDC_LISTEN_PORT, wxString::Format("%d", m_basic.m_listenPort));
  ApplyShown();
}

// Tells the standard message, puts the caret into the field and leaves the
// value alone.
bool CBasicPanel::TakeInt(int id, fw::IntRange range, int& value) {
  auto* edit = Controls().Find<wxTextCtrl>(id);
  // A control that does not exist counts as taken, and value keeps what it had.
  if (!edit) return true;
  // With a range of 1 to 64, typing 65 brings a message and a false return, while 12 brings none
  // and goes into value.
  if (auto message = fw::ExchangeInt(qrv::TypedText(edit->GetValue()), range, value)) {
    MessageBox(fw::IDS_NONE, *message, fw::BoxStyle::Ok);
    edit->SetFocus();
    // With the whole text selected, the next keystroke replaces it.
    edit->SelectAll();
    return false;
  }
  return true;
}

bool CBasicPanel::ControlsToValues() {
  const std::vector<qrv::BoundValue> values = Values();
  // A name the code page cannot hold, or too long, is refused by the page.
  if (!Controls().Take(qrv::RowsOf<std::string*>(values))) return false;
  // The chain stops at the first refused field, so the user gets one message and the caret goes to
  // one place. Fields before it are already stored: if the station is refused, m_network has its
  // new number and the listen port has not been read.
  if (!TakeInt(BasicDlg::IDC_NETWORK, BasicDlg::kNetworkRange, m_basic.m_network) ||
      !TakeInt(BasicDlg::IDC_STATION, BasicDlg::kStationRange, m_basic.m_station) ||
      !TakeInt(BasicDlg::IDC_LISTEN_PORT, BasicDlg::kListenPortRange, m_basic.m_listenPort))
    return false;
  // Combos and check boxes are taken as they change.
  Controls().Take(qrv::RowsOf<std::uint32_t*>(values));
  return true;
}

}  // namespace kq40
