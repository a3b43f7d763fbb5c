#include "modules/kq20/ui/basic_panel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "common/ui/ip_address_ctrl.h"

namespace kq20::ui {

using Dlg = kq20::CBasicDlg;

CBasicPanel::CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_basic(page) {}

void CBasicPanel::CreateControls() {
  auto label = [](wxWindow* parent, const char* text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, text);
  };
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(label(this, "Device Name"), 0, wxALIGN_CENTER_VERTICAL);
  auto* name = new wxTextCtrl(this, Dlg::IDC_NAME, "", wxDefaultPosition, wxSize(240, -1));
  name->SetMaxLength(Dlg::kNameMaxChars);
  nameRow->Add(name, 0, wxLEFT, 12);

  auto* network = new wxStaticBoxSizer(wxVERTICAL, this, "Network Setup");
  wxWindow* nbox = network->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
  auto* config = new wxChoice(nbox, Dlg::IDC_IP_CONFIG);
  grid->Add(label(nbox, "IP Configuration"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(config);
  auto* ip = new qrv::IPAddressCtrl(nbox, Dlg::IDC_IP);
  ip->SetFieldRange(0, 1, 223);
  ip->SetFieldRange(1, 0, 254);
  ip->SetFieldRange(2, 0, 254);
  ip->SetFieldRange(3, 1, 254);
  auto* ipRow = new wxBoxSizer(wxHORIZONTAL);
  ipRow->Add(ip);
  ipRow->Add(new wxButton(nbox, Dlg::IDC_REFRESH, "Refresh"), 0, wxLEFT, 6);
  grid->Add(label(nbox, "IP Address"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(ipRow);
  grid->Add(label(nbox, "Netmask"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new qrv::IPAddressCtrl(nbox, Dlg::IDC_NETMASK));
  grid->Add(label(nbox, "Gateway"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new qrv::IPAddressCtrl(nbox, Dlg::IDC_GATEWAY));
  auto* keepAlive = new wxTextCtrl(nbox, Dlg::IDC_KEEP_ALIVE, "", wxDefaultPosition, wxSize(80, -1),
                                   0, wxTextValidator(wxFILTER_DIGITS));
  keepAlive->SetMaxLength(Dlg::kKeepAliveMaxChars);
  auto* keepRow = new wxBoxSizer(wxHORIZONTAL);
  keepRow->Add(keepAlive);
  keepRow->Add(label(nbox, "(10 - 65535 s)"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
  grid->Add(label(nbox, "Keep Alive Time (s)"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(keepRow);
  network->Add(grid, 0, wxALL, 8);

  auto* exceptionBox = new wxStaticBox(this, Dlg::IDC_EXCEPTION_GROUP, "Exception");
  auto* exception = new wxStaticBoxSizer(exceptionBox, wxHORIZONTAL);
  exception->Add(label(exceptionBox, "Loss Connection Handling", Dlg::IDC_LOSS_CONN_LABEL), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 8);
  auto* loss = new wxChoice(exceptionBox, Dlg::IDC_LOSS_CONN);
  loss->Append("Ignore and continue");
  loss->Append("Stop according to parameter setting");
  exception->Add(loss, 0, wxALL, 8);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(nameRow, 0, wxALL, 10);
  top->Add(network, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(exception, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
  BindHandlers();
}

void CBasicPanel::BindHandlers() {
  auto onText = [this](int id, void (Dlg::*handler)()) {
    Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (m_basic.*handler)(); }, id);
  };
  onText(Dlg::IDC_NAME, &Dlg::OnNameChanged);
  onText(Dlg::IDC_IP, &Dlg::OnIpChanged);
  onText(Dlg::IDC_NETMASK, &Dlg::OnNetmaskChanged);
  onText(Dlg::IDC_GATEWAY, &Dlg::OnGatewayChanged);
  onText(Dlg::IDC_KEEP_ALIVE, &Dlg::OnKeepAliveChanged);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ControlsToValues();
    m_basic.OnIpConfigChanged();
    ApplyControlStates();
  }, Dlg::IDC_IP_CONFIG);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ControlsToValues();
    m_basic.OnLossConnChanged();
  }, Dlg::IDC_LOSS_CONN);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ControlsToValues();
    m_basic.OnRefresh();
  }, Dlg::IDC_REFRESH);
  if (wxWindow* edit = FindWindow(Dlg::IDC_KEEP_ALIVE)) {
    edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      ControlsToValues();
      m_basic.ValidateKeepAlive();
      e.Skip();
    });
  }
}

void CBasicPanel::ValuesToControls() {
  // "BOOTP" joins the list once the page knows the card's firmware.
  if (auto* config = Controls().Find<wxChoice>(Dlg::IDC_IP_CONFIG)) {
    const auto& items = m_basic.IpConfigItems();
    for (std::size_t i = config->GetCount(); i < items.size(); ++i) config->Append(items[i]);
  }
  Controls().SetByteText(Dlg::IDC_NAME, m_basic.m_name);
  Controls().SetSelection(Dlg::IDC_IP_CONFIG, m_basic.m_ipConfig);
  Controls().ReplaceAddress(Dlg::IDC_IP, m_basic.m_ip);
  Controls().ReplaceAddress(Dlg::IDC_NETMASK, m_basic.m_netmask);
  Controls().ReplaceAddress(Dlg::IDC_GATEWAY, m_basic.m_gateway);
  Controls().SetByteText(Dlg::IDC_KEEP_ALIVE, m_basic.m_keepAlive);
  Controls().SetSelection(Dlg::IDC_LOSS_CONN, m_basic.m_lossConn);
}

// The page checks the keep-alive time itself.
bool CBasicPanel::ControlsToValues() {
  Controls().GetByteText(Dlg::IDC_NAME, m_basic.m_name);
  Controls().GetSelection(Dlg::IDC_IP_CONFIG, m_basic.m_ipConfig);
  Controls().GetAddress(Dlg::IDC_IP, m_basic.m_ip);
  Controls().GetAddress(Dlg::IDC_NETMASK, m_basic.m_netmask);
  Controls().GetAddress(Dlg::IDC_GATEWAY, m_basic.m_gateway);
  Controls().GetByteText(Dlg::IDC_KEEP_ALIVE, m_basic.m_keepAlive);
  Controls().GetSelection(Dlg::IDC_LOSS_CONN, m_basic.m_lossConn);
  return true;
}

}  // namespace kq20::ui
