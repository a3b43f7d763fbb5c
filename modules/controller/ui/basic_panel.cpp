/*
 * Builds the Basic page's window and keeps its controls in step with the page object.
 * CreateControls lays out the groups and binds the events; the handlers bound here first pull the
 * controls into the page's members and then call the page, so it works on current values. Values
 * is the one table of ids and members that both directions of the exchange use.
 */
#include "modules/controller/ui/basic_panel.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "common/ui/ip_address_ctrl.h"
#include "common/ui/labelled_row.h"
#include "modules/framework/ui/network_edits.h"
#include "modules/controller/core/family_profile.h"
#include "common/ui/byte_text.h"
#include "common/ui/text_limit.h"

namespace ctl {

namespace {
using BasicDlg = CBasicDlg;
}  // namespace

CBasicPanel::CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_basic(page) {}

// The caption is kept as a bare pointer and read only later, in CreateControls, so it must stay
// valid until then; a string literal does.
CBasicPanel::CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet,
                         const char* timerCaption, bool runStateNote)
    : SettingsPagePanel(parent, page, sheet),
      m_basic(page),
      m_timerCaption(timerCaption),
      m_runStateNote(runStateNote) {}

void CBasicPanel::CreateControls() {
  auto row = [](wxWindow* box, wxFlexGridSizer* grid, const char* label, wxWindow* control) {
    return qrv::ui::AddLabelledRow(box, grid, label, control);
  };

  auto* network = new wxStaticBoxSizer(wxVERTICAL, this, "Network Setup");
  // The group's controls are made children of the static box, as wxStaticBoxSizer expects. Their
  // command events still travel up to the panel, where the Bind calls below catch them by id.
  wxWindow* nbox = network->GetStaticBox();
  auto* ngrid = new wxFlexGridSizer(2, wxSize(12, 6));
  auto* name = new wxTextCtrl(nbox, BasicDlg::IDC_NAME, "", wxDefaultPosition, wxSize(220, -1));
  qrv::LimitDeviceBytes(name, BasicDlg::kNameMaxChars);
  row(nbox, ngrid, "Module Name", name);
  auto* language = new wxChoice(nbox, BasicDlg::IDC_LANGUAGE);
  for (const char* item : {"English", "Traditional Chinese", "Simplified Chinese"}) language->Append(item);
  // The label is kept so that it can be hidden too; hiding the list alone would leave its caption
  // standing in the grid.
  wxWindow* languageLabel = row(nbox, ngrid, "Module Language", language);
  // Never loaded or stored: present in the dialog, not shown.
  language->Hide();
  languageLabel->Hide();
  auto* config = new wxChoice(nbox, BasicDlg::IDC_IP_CONFIG);
  const char* configs[] = {"Static", "DHCP", "BOOTP"};
  // The page sets how many modes are offered, capped at the names above: 2 gives Static and DHCP,
  // 3 adds BOOTP.
  for (int i = 0; i < m_basic.IpConfigChoices() && i < 3; ++i) config->Append(configs[i]);
  row(nbox, ngrid, "IP Configuration", config);
  fw::ui::AddAddressRows(nbox, BasicDlg::IDC_IP, BasicDlg::IDC_NETMASK, BasicDlg::IDC_GATEWAY,
                         [&](const char* label, wxWindow* control) { row(nbox, ngrid, label, control); });
  network->Add(ngrid, 0, wxALL, 8);

  auto* timer = new wxStaticBoxSizer(wxVERTICAL, this, m_timerCaption);
  wxWindow* tbox = timer->GetStaticBox();
  auto* tgrid = new wxFlexGridSizer(3, wxSize(12, 6));
  auto* keepAlive = new wxTextCtrl(tbox, BasicDlg::IDC_KEEP_ALIVE, "", wxDefaultPosition, wxSize(80, -1), 0,
                                   wxTextValidator(wxFILTER_DIGITS));
  // Five characters are enough for 65535, but they also admit 99999 or 1, so the range shown
  // beside the field is not enforced by this limit.
  qrv::LimitTextChars(keepAlive, 5);
  row(tbox, tgrid, "Keep Alive Time (s)", keepAlive);
  tgrid->Add(new wxStaticText(tbox, wxID_ANY, "(5 - 65535 s)"), 0, wxALIGN_CENTER_VERTICAL);
  timer->Add(tgrid, 0, wxALL, 8);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(network, 0, wxALL, 10);
  top->Add(timer, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  if (m_runStateNote) top->Add(new wxStaticText(this, wxID_ANY, kPlcRunningText), 0, wxLEFT | wxRIGHT, 10);
  SetSizer(top);

  // The bound lambda copies the handler pointer, so it stays usable after CreateControls has
  // returned and onText is gone.
  auto onText = [this](int id, void (BasicDlg::*handler)()) {
    Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) {
      ControlsToValues();
      (m_basic.*handler)();
    }, id);
  };
  fw::ui::BindNetworkEdits(*this, m_basic, [this] { ControlsToValues(); });
  onText(BasicDlg::IDC_KEEP_ALIVE, &BasicDlg::OnKeepAliveChanged);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ControlsToValues();
    m_basic.OnLanguageChanged();
  }, BasicDlg::IDC_LANGUAGE);
  // Of the handlers written out here, only this one refreshes the control states, and it does so
  // last, once the page has taken in the new mode.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ControlsToValues();
    m_basic.OnIpConfigChanged();
    ApplyControlStates();
  }, BasicDlg::IDC_IP_CONFIG);
}

// The entries point into the page object and are made afresh for each exchange. A control without
// an entry, such as the language list, is neither filled nor read through this table.
std::vector<qrv::BoundValue> CBasicPanel::Values() {
  CBasicDlg& b = m_basic;
  return {{BasicDlg::IDC_NAME, &b.m_name},
          {BasicDlg::IDC_IP_CONFIG, &b.m_ipConfig},
          {BasicDlg::IDC_IP, &b.m_ip},
          {BasicDlg::IDC_NETMASK, &b.m_netmask},
          {BasicDlg::IDC_GATEWAY, &b.m_gateway},
          {BasicDlg::IDC_KEEP_ALIVE, &b.m_keepAlive}};
}

void CBasicPanel::ValuesToControls() { Controls().Put(Values()); }

// A refused text waits in the binder for the exchange to report.
bool CBasicPanel::ControlsToValues() {
  Controls().Take(Values());
  return true;
}

}  // namespace ctl
