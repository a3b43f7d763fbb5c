/*
 * Builds the controls of the mail settings and carries their values to and from the page object.
 * The alarm boxes, trigger combos and server address write into the page as they change, while the
 * sender's text is taken over in ControlsToValues. Values pairs control ids with pointers into the
 * page, and both directions go through it, so a new control needs a row there too. The two grids
 * stay out of that list: their adapters work on the page's own models and are just redrawn.
 */
#include "modules/gateway/ui/mail_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/byte_text.h"
#include "common/ui/ip_address_ctrl.h"
#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/document/string_table.h"
#include "common/ui/grid_adapter.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace gw::ui {

namespace {

constexpr int kSenderMaxChars = 63;
constexpr int kRowHeight = 26;

}  // namespace

CMailPanel::CMailPanel(wxWindow* parent, CMailDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_mail(page) {}

void CMailPanel::CreateControls() {
  auto* page = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(CreateAlarmControls(), 0, wxRIGHT, 10);
  top->Add(CreateServerControls(), 1);
  page->Add(top, 0, wxEXPAND | wxALL, 8);
  const fw::MailGridLayout& layout = m_mail.Variant().grids;
  m_subjects = CreateGrid(page, "E-mail Subject of Alarm", CMailDlg::IDC_SUBJECT_GRID,
                          m_mail.Subjects(), 23 + layout.subjectWidth, layout.subjectRows);
  // The width grows with the variant's event columns: with 3 events of width 50 and an address
  // width of 200 it would be 23 + 150 + 200 = 373.
  m_recipients = CreateGrid(page, "Recipient E-mail Address", CMailDlg::IDC_RECIPIENT_GRID,
                            m_mail.Recipients(),
                            23 + layout.events * layout.eventWidth + layout.addressWidth,
                            layout.recipientRows);
  SetSizer(page);
  // Leaving the page drops an edit in progress.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) m_mail.OnKillActive();
    // Skipped so that other handlers of the show event still run.
    event.Skip();
  });
}

wxSizer* CMailPanel::CreateAlarmControls() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Mail Alarm Setup");
  wxWindow* box = group->GetStaticBox();
  // Three columns to a row: the alarm's box, the caption and the trigger combo. The Add calls
  // below must keep that order.
  auto* rows = new wxFlexGridSizer(3, wxSize(8, 6));
  for (int n = 0; n < CMailDlg::kAlarms; ++n) {
    // The alarm number counts from 1 and the input from 0, so n = 0 reads "Alarm-1, X0".
    const wxString label = wxString::Format("Alarm-%d, X%d", n + 1, n);
    rows->Add(new wxCheckBox(box, CMailDlg::AlarmId(n), label), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(new wxStaticText(box, wxID_ANY, "Trigger"), 0, wxALIGN_CENTER_VERTICAL);
    auto* trigger = new wxChoice(box, CMailDlg::TriggerId(n));
    trigger->Append("falling");
    trigger->Append("rising");
    // SetSelection sends no wxEVT_CHOICE, so this only sets what the combo shows at first and
    // leaves m_trigger untouched.
    trigger->SetSelection(CMailDlg::kFalling);
    rows->Add(trigger);
    // The handler outlives the loop, so n is captured by value. The member is set before
    // OnAlarmClicked so that the page already sees the new state, and the controls are updated
    // last, from the outcome.
    Bind(wxEVT_CHECKBOX, [this, n](wxCommandEvent& event) {
      m_mail.m_alarmEnabled[n] = event.IsChecked();
      m_mail.OnAlarmClicked(n);
      ApplyControlStates();
    }, CMailDlg::AlarmId(n));
    Bind(wxEVT_CHOICE, [this, n](wxCommandEvent& event) {
      // The list index is stored as the trigger's value, so the order of the two Append calls
      // matters: "falling" is 0 and "rising" is 1.
      m_mail.m_trigger[n] = event.GetSelection();
      m_mail.OnTriggerChosen(n);
    }, CMailDlg::TriggerId(n));
  }
  group->Add(rows, 0, wxALL, 6);
  return group;
}

wxSizer* CMailPanel::CreateServerControls() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Mail Setup");
  wxWindow* box = group->GetStaticBox();
  auto* rows = new wxFlexGridSizer(2, wxSize(12, 6));
  rows->Add(new wxStaticText(box, wxID_ANY, "SMTP Server"), 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(new qrv::IPAddressCtrl(box, CMailDlg::IDC_SMTP_SERVER));
  rows->Add(new wxStaticText(box, wxID_ANY, "Mail From"), 0, wxALIGN_CENTER_VERTICAL);
  auto* from = new wxTextCtrl(box, CMailDlg::IDC_MAIL_FROM, "", wxDefaultPosition,
                              wxSize(260, -1));
  qrv::LimitDeviceBytes(from, kSenderMaxChars);
  rows->Add(from);
  group->Add(rows, 0, wxALL, 6);
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // The address is copied first so that OnServerChanged finds it up to date. The sender's
    // handler below copies nothing and only reports the change.
    Controls().GetAddress(CMailDlg::IDC_SMTP_SERVER, m_mail.m_server);
    m_mail.OnServerChanged();
  }, CMailDlg::IDC_SMTP_SERVER);
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_mail.OnSenderChanged(); }, CMailDlg::IDC_MAIL_FROM);
  return group;
}

fw::ui::GridAdapter* CMailPanel::CreateGrid(wxSizer* page, const char* title, int id,
                                            fw::GridModel& grid, int width, int rows) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
  auto* adapter = new fw::ui::GridAdapter(
      group->GetStaticBox(), id, grid,
      [this](int messageId, const std::string& text) {
        MessageBox(messageId, text, fw::BoxStyle::Ok);
      });
  adapter->DisableDragColSize();
  adapter->DisableDragRowSize();
  // One row more than asked for leaves room for the column headings: 8 rows give 9 * 26 + 4 = 238
  // pixels.
  adapter->SetMinSize(wxSize(width + 4, (rows + 1) * kRowHeight + 4));
  group->Add(adapter, 0, wxALL, 4);
  page->Add(group, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  return adapter;
}

std::vector<qrv::BoundValue> CMailPanel::Values() {
  std::vector<qrv::BoundValue> values;
  for (int n = 0; n < CMailDlg::kAlarms; ++n) {
    values.push_back({CMailDlg::AlarmId(n), &m_mail.m_alarmEnabled[n]});
    values.push_back({CMailDlg::TriggerId(n), &m_mail.m_trigger[n]});
  }
  values.push_back({CMailDlg::IDC_SMTP_SERVER, &m_mail.m_server});
  values.push_back({CMailDlg::IDC_MAIL_FROM, &m_mail.m_sender});
  return values;
}

void CMailPanel::ValuesToControls() {
  // Before CreateControls there is nothing to fill. The one test covers both grids, since
  // CreateControls makes them together.
  if (!m_subjects) return;
  Controls().Put(Values());
  m_subjects->Redraw();
  m_recipients->Redraw();
}

bool CMailPanel::ControlsToValues() {
  if (!m_subjects) return true;
  // The alarms are taken as they change. A sender the code page cannot
  // hold, or too long, is refused by the page.
  return Controls().Take(qrv::RowsOf<std::uint32_t*, std::string*>(Values()));
}

}  // namespace gw::ui
