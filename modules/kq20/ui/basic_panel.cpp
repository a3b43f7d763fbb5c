/*
 * Extends the framework's network fields panel with the keep-alive time and the choice for a lost
 * connection. CreateControls lets the base build the network group, adds its own row to that
 * group's grid and binds the handlers last. Loading and storing run the base's fields first and
 * then the pairs from Values, so both directions share one list.
 */
#include "modules/kq20/ui/basic_panel.h"
#include "common/ui/text_limit.h"
#include "common/ui/field_leave.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace kq20::ui {

using BasicDlg = kq20::CBasicDlg;

CBasicPanel::CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet)
    : NetworkFieldsPanel(parent, page, page, sheet), m_basic(page) {}

void CBasicPanel::CreateControls() {
  auto label = [](wxWindow* parent, const char* text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, text);
  };
  // The list of IP configurations fills from the page (BOOTP by firmware).
  const NetworkSetup network = CreateNetworkSetup("Device Name", BasicDlg::kNameMaxChars);
  wxWindow* nbox = network.box;
  wxFlexGridSizer* grid = network.grid;
  // The validator filters characters, not the range, so 5 can still be typed; ValidateKeepAlive
  // has its turn when the field is left.
  auto* keepAlive = new wxTextCtrl(nbox, BasicDlg::IDC_KEEP_ALIVE, "", wxDefaultPosition, wxSize(80, -1),
                                   0, wxTextValidator(wxFILTER_DIGITS));
  qrv::LimitTextChars(keepAlive, BasicDlg::kKeepAliveMaxChars);
  auto* keepRow = new wxBoxSizer(wxHORIZONTAL);
  keepRow->Add(keepAlive);
  keepRow->Add(label(nbox, "(10 - 65535 s)"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
  grid->Add(label(nbox, "Keep Alive Time (s)"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(keepRow);

  auto* exceptionBox = new wxStaticBox(this, BasicDlg::IDC_EXCEPTION_GROUP, "Exception");
  auto* exception = new wxStaticBoxSizer(exceptionBox, wxHORIZONTAL);
  exception->Add(label(exceptionBox, "Loss Connection Handling", BasicDlg::IDC_LOSS_CONN_LABEL), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 8);
  auto* loss = new wxChoice(exceptionBox, BasicDlg::IDC_LOSS_CONN);
  loss->Append("Ignore and continue");
  loss->Append("Stop according to parameter setting");
  exception->Add(loss, 0, wxALL, 8);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(network.nameRow, 0, wxALL, 10);
  top->Add(network.group, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(exception, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
  BindHandlers();
}

void CBasicPanel::BindHandlers() {
  BindNetworkHandlers();
  // Typing only notifies the page; the text is copied when the field is left.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_basic.OnKeepAliveChanged(); }, BasicDlg::IDC_KEEP_ALIVE);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // Copied first, so that OnLossConnChanged sees the new choice.
    ControlsToValues();
    m_basic.OnLossConnChanged();
  }, BasicDlg::IDC_LOSS_CONN);
  // FindWindow needs the edit to exist, hence BindHandlers comes at the end of CreateControls.
  if (wxWindow* edit = FindWindow(BasicDlg::IDC_KEEP_ALIVE)) {
    qrv::BindLeaveCheck(*edit, [this] {
      ControlsToValues();
      m_basic.ValidateKeepAlive();
    });
  }
}

void CBasicPanel::ValuesToControls() {
  // "BOOTP" joins the list once the page knows the card's firmware.
  if (auto* config = Controls().Find<wxChoice>(BasicDlg::IDC_IP_CONFIG)) {
    // Only the missing tail is appended: with two entries shown and three in the page, index 2 is
    // added. Entries already shown are neither removed nor renamed. This precedes the base's load,
    // so a new entry is there when the values are put.
    const auto& items = m_basic.IpConfigItems();
    for (std::size_t i = config->GetCount(); i < items.size(); ++i) config->Append(items[i]);
  }
  NetworkFieldsPanel::ValuesToControls();
  Controls().Put(Values());
}

// The page checks the keep-alive time itself.
bool CBasicPanel::ControlsToValues() {
  NetworkFieldsPanel::ControlsToValues();
  Controls().Take(Values());
  return true;
}

// Holds pointers into the page object, not copies, so the list must not be used beyond the page's
// life.
std::vector<qrv::BoundValue> CBasicPanel::Values() {
  return {{BasicDlg::IDC_KEEP_ALIVE, &m_basic.m_keepAlive}, {BasicDlg::IDC_LOSS_CONN, &m_basic.m_lossConn}};
}

}  // namespace kq20::ui
