/*
 * Builds the alarm page's window and moves the SMTP server address between its control and the
 * page object. CreateControls lays out the address field and a grid that works on the page's own
 * model, so only the address needs copying in ValuesToControls and ControlsToValues; the grid is
 * merely redrawn.
 */
#include "modules/kq20/ui/alarm_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/ip_address_ctrl.h"
#include "common/ui/grid_adapter.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace kq20::ui {

using AlarmDlg = kq20::CMailDlg;

CAlarmPanel::CAlarmPanel(wxWindow* parent, CMailDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_alarm(page) {}

void CAlarmPanel::CreateControls() {
  auto* server = new wxBoxSizer(wxHORIZONTAL);
  server->Add(new wxStaticText(this, wxID_ANY, "SMTP Server"), 0, wxALIGN_CENTER_VERTICAL);
  server->Add(new qrv::IPAddressCtrl(this, AlarmDlg::IDC_SMTP_SERVER), 0, wxLEFT, 12);

  auto* recipients = new wxStaticBoxSizer(wxVERTICAL, this, "Recipient E-mail Address");
  MyCug1& model = m_alarm.Grid();
  m_grid = new fw::ui::GridAdapter(recipients->GetStaticBox(), AlarmDlg::IDC_GRID_PLACE, model,
                                   [this](int id, const std::string& text) {
                                     MessageBox(id, text, fw::BoxStyle::Ok);
                                   });
  // The minimum size has room for the whole grid: side heading plus every column in width, heading
  // plus all rows in height, each with 4 pixels to spare.
  int width = model.sideWidth + 4;
  for (int c = 0; c < model.Columns(); ++c) width += model.ColumnWidth(c);
  m_grid->SetMinSize(wxSize(width, model.headingHeight + MyCug1::kRowHeight * model.Rows() + 4));
  recipients->Add(m_grid, 0, wxALL, 6);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(server, 0, wxALL, 10);
  top->Add(recipients, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);

  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // The address is stored first, so that OnServerChanged finds the new one in the page.
    Controls().GetAddress(AlarmDlg::IDC_SMTP_SERVER, m_alarm.m_smtpServer);
    m_alarm.OnServerChanged();
  }, AlarmDlg::IDC_SMTP_SERVER);
}

void CAlarmPanel::ValuesToControls() {
  Controls().ReplaceAddress(AlarmDlg::IDC_SMTP_SERVER, m_alarm.m_smtpServer);
  // Null until CreateControls has run.
  if (m_grid) m_grid->Redraw();
}

bool CAlarmPanel::ControlsToValues() {
  Controls().GetAddress(AlarmDlg::IDC_SMTP_SERVER, m_alarm.m_smtpServer);
  return true;
}

}  // namespace kq20::ui
