/*
 * Builds the mail page: server, sender and login fields, a subject grid, a recipient grid, and
 * event rows with a kind and two addresses. A change in an event row is copied to the page's row
 * first, then the page applies its rules, and except during plain typing ShowEventRow writes the
 * result back. The server is also copied as it is typed. Sender, port and login texts only send a
 * notice on typing and are copied in ControlsToValues, where the page may refuse them.
 */
#include "modules/framework/ui/mail_panel.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "common/ui/byte_text.h"
#include "common/ui/ip_address_ctrl.h"
#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/document/string_table.h"
#include "common/ui/grid_adapter.h"
#include "common/ui/text_limit.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "common/ui/field_leave.h"

namespace fw::ui {


namespace {

using MailDlg = fw::CMailDlg;

int RowId(int row, MailDlg::EventControl control) { return MailDlg::EventControlId(row, control); }

}  // namespace

CMailPanel::CMailPanel(wxWindow* parent, fw::CMailDlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_mail(page) {}

// Searches by id, so it also reaches edits inside the inner panels. The control must already have
// been created, as callers use the result without a test.
wxTextCtrl* CMailPanel::Edit(int id) const { return Controls().Find<wxTextCtrl>(id); }

void CMailPanel::CreateControls() {
  auto message = [this](int id, const std::string& text) {
    MessageBox(id, text, fw::BoxStyle::Ok);
  };
  auto* server = new wxFlexGridSizer(2, wxSize(12, 6));
  server->Add(new wxStaticText(this, wxID_ANY, "SMTP Server"), 0, wxALIGN_CENTER_VERTICAL);
  server->Add(new qrv::IPAddressCtrl(this, MailDlg::IDC_SMTP_SERVER));
  server->Add(new wxStaticText(this, wxID_ANY, "Mail From"), 0, wxALIGN_CENTER_VERTICAL);
  auto* from = new wxTextCtrl(this, MailDlg::IDC_MAIL_FROM, "", wxDefaultPosition, wxSize(260, -1));
  qrv::LimitDeviceBytes(from, MailDlg::kSenderMaxChars);
  server->Add(from);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(server, 0, wxRIGHT, 16);
  top->Add(CreateLoginControls());

  m_subjects = new GridAdapter(this, MailDlg::IDC_SUBJECT_GRID, m_mail.Subjects(), message);
  m_subjects->SetMinSize(wxSize(23 + 195 + 4, 5 * 26 + 4));
  auto* events = new wxBoxSizer(wxHORIZONTAL);
  events->Add(m_subjects, 0, wxRIGHT, 12);
  events->Add(CreateEventRows(), 0, wxALIGN_TOP);

  m_recipients = new GridAdapter(this, MailDlg::IDC_RECIPIENT_GRID, m_mail.Recipients(), message);
  // The width adds up to 23 + 208 + 209 + 4 = 444 pixels, twice the subject grid's 222, and both
  // grids share the height of 134.
  m_recipients->SetMinSize(wxSize(23 + 4 * 52 + 209 + 4, 5 * 26 + 4));

  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(top, 0, wxALL, 10);
  page->Add(events, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  page->Add(m_recipients, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(page);

  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // The address goes into the member before the notice, so the page already has the new server
    // when OnServerChanged runs.
    Controls().GetAddress(MailDlg::IDC_SMTP_SERVER, m_mail.m_server);
    m_mail.OnServerChanged();
  }, MailDlg::IDC_SMTP_SERVER);
  // This notice and those for port and login leave the text in the control; the members get it in
  // ControlsToValues.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_mail.OnSenderChanged(); }, MailDlg::IDC_MAIL_FROM);
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_mail.OnPortChanged(); }, MailDlg::IDC_PORT);
  for (int id : {MailDlg::IDC_USER_NAME, MailDlg::IDC_PASSWORD}) {
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_mail.OnLoginChanged(); }, id);
  }
  // Comes after the rows are created, because BindEventRow looks up their edits by id and
  // dereferences them.
  for (int row = 0; row < MailDlg::kEvents; ++row) BindEventRow(row);
  // Leaving the page drops an edit in progress.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) m_mail.OnKillActive();
    event.Skip();
  });
}

// Hidden until the firmware has them.
wxWindow* CMailPanel::CreateLoginControls() {
  auto* box = new wxPanel(this);
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
  // The labels get ids of their own, unlike the plain captions beside server and sender, so that
  // they can be hidden together with their fields.
  auto add = [&](int labelId, const char* label, int id, int maxChars, long style) {
    grid->Add(new wxStaticText(box, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(box, id, "", wxDefaultPosition, wxSize(160, -1), style);
    qrv::LimitDeviceBytes(edit, maxChars);
    grid->Add(edit);
  };
  add(MailDlg::IDC_PORT_LABEL, "Port", MailDlg::IDC_PORT, MailDlg::kPortMaxChars, 0);
  add(MailDlg::IDC_USER_NAME_LABEL, "User Name", MailDlg::IDC_USER_NAME, MailDlg::kUserMaxChars, 0);
  add(MailDlg::IDC_PASSWORD_LABEL, "Password", MailDlg::IDC_PASSWORD, MailDlg::kPasswordMaxChars,
      wxTE_PASSWORD);
  Edit(MailDlg::IDC_PORT)->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  box->SetSizer(grid);
  return box;
}

wxWindow* CMailPanel::CreateEventRows() {
  auto* box = new wxPanel(this);
  // Seven columns match the seven controls added for each event; a control more or less per row
  // would shift all the rows after it.
  auto* rows = new wxFlexGridSizer(7, wxSize(4, 4));
  auto address = [box](int id) {
    auto* edit = new wxTextCtrl(box, id, "0", wxDefaultPosition, wxSize(52, -1), 0,
                                wxTextValidator(wxFILTER_DIGITS));
    qrv::LimitTextChars(edit, MailDlg::kAddressMaxChars);
    return edit;
  };
  auto spin = [box](int id) {
    auto* s = new wxSpinButton(box, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The value rests at 0, because the handlers veto each step. With -1 below it and 10000 above,
    // both arrows still have a step to report.
    s->SetRange(-1, 10000);  // the page decides every step; the control only reports it
    s->SetValue(0);
    return s;
  };
  for (int row = 0; row < MailDlg::kEvents; ++row) {
    auto* kind = new wxChoice(box, RowId(row, MailDlg::kDevice), wxDefaultPosition, wxSize(56, -1));
    // Entries are added in the order of their numbers, so the list index is the kind and the
    // choice handler can store GetSelection() as it is.
    for (int k = 0; k < fw::MailEventRow::kKinds; ++k) kind->Append(fw::MailEventRow::KindText(k));
    rows->Add(kind, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(address(RowId(row, MailDlg::kFirst)), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(spin(RowId(row, MailDlg::kFirstSpin)), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(new wxStaticText(box, RowId(row, MailDlg::kTilde), "~"), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(new wxStaticText(box, RowId(row, MailDlg::kLetter), "", wxDefaultPosition,
                               wxSize(14, -1)),
              0, wxALIGN_CENTER_VERTICAL);
    rows->Add(address(RowId(row, MailDlg::kLast)), 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(spin(RowId(row, MailDlg::kLastSpin)), 0, wxALIGN_CENTER_VERTICAL);
  }
  box->SetSizer(rows);
  return box;
}

// The row's kind is taken as it changes, its addresses as they are typed.
std::vector<qrv::BoundValue> CMailPanel::EventValues(int row) {
  // The list points into the page's own row, so it is built afresh for each use and not kept.
  fw::MailEventRow& event = m_mail.m_events[row];
  return {{RowId(row, MailDlg::kDevice), &event.kind},
          {RowId(row, MailDlg::kFirst), &event.first},
          {RowId(row, MailDlg::kLast), &event.last}};
}

void CMailPanel::TakeEventTexts(int row) {
  // Picks the two address texts by their type. The kind is left out, as the choice handler stores
  // it.
  Controls().Take(qrv::RowsOf<std::string*>(EventValues(row)));
}

void CMailPanel::BindEventRow(int row) {
  Bind(wxEVT_CHOICE, [this, row](wxCommandEvent& event) {
    // The page may adjust the row for its new kind, so the row is shown again and the control
    // states are set after that.
    m_mail.m_events[row].kind = event.GetSelection();
    m_mail.OnSelchangeEventDevice(row);
    ShowEventRow(row);
    ApplyControlStates();
  }, RowId(row, MailDlg::kDevice));
  for (MailDlg::EventControl c : {MailDlg::kFirst, MailDlg::kLast}) {
    // The row is not written back while the user types, which leaves the text and the caret alone;
    // that waits until the field is left.
    Bind(wxEVT_TEXT, [this, row](wxCommandEvent&) {
      TakeEventTexts(row);
      m_mail.OnEventAddressChanged(row);
    }, RowId(row, c));
    // The rules run once the focus has settled, so their message box does
    // not fight the focus change.
    qrv::BindLeaveCheck(*Edit(RowId(row, c)), [this, row, c] {
      // The text is taken again when the queued call runs, so the rules judge what the field holds
      // then. The call is queued on the panel and is dropped if the panel is destroyed first.
      CallAfter([this, row, c] {
        TakeEventTexts(row);
        c == MailDlg::kFirst ? m_mail.OnKillfocusFirst(row) : m_mail.OnKillfocusLast(row);
        ShowEventRow(row);
      });
    });
  }
  // Takes the typed texts first, so a step starts from what the user sees: with 12 typed, the up
  // arrow gives the page 12 and a delta of 1. The page decides the outcome, and the row then shows
  // it.
  auto step = [this, row](bool first, int delta) {
    TakeEventTexts(row);
    first ? m_mail.OnDeltaposFirst(row, delta) : m_mail.OnDeltaposLast(row, delta);
    ShowEventRow(row);
  };
  for (bool first : {true, false}) {
    const int id = RowId(row, first ? MailDlg::kFirstSpin : MailDlg::kLastSpin);
    // step is copied into each handler because the local one ends with this method.
    Bind(wxEVT_SPIN_UP, [step, first](wxSpinEvent& event) {
      event.Veto();
      step(first, 1);
    }, id);
    Bind(wxEVT_SPIN_DOWN, [step, first](wxSpinEvent& event) {
      event.Veto();
      step(first, -1);
    }, id);
  }
}

void CMailPanel::ShowEventRow(int row) {
  // The list holds every kind: a kind outside it selects nothing.
  Controls().Put(EventValues(row));
  Controls().SetLabel(RowId(row, MailDlg::kLetter), wxString::FromUTF8(m_mail.m_events[row].Letter()));
}

// The login's edits come last: they count only when the firmware has them.
std::vector<qrv::BoundValue> CMailPanel::Values() {
  // The sender has to stay the first text in this list: without a login, ControlsToValues keeps
  // only that one.
  return {{MailDlg::IDC_SMTP_SERVER, &m_mail.m_server},
          {MailDlg::IDC_MAIL_FROM, &m_mail.m_sender},
          {MailDlg::IDC_PORT, &m_mail.m_port},
          {MailDlg::IDC_USER_NAME, &m_mail.m_userName},
          {MailDlg::IDC_PASSWORD, &m_mail.m_password}};
}

void CMailPanel::ValuesToControls() {
  // Before CreateControls has run there is nothing to fill; ControlsToValues likewise reports
  // success then.
  if (!m_subjects) return;
  Controls().Put(Values());
  for (int row = 0; row < MailDlg::kEvents; ++row) ShowEventRow(row);
  m_subjects->Redraw();
  m_recipients->Redraw();
}

bool CMailPanel::ControlsToValues() {
  if (!m_subjects) return true;
  const std::vector<qrv::BoundValue> values = Values();
  // Values are taken by type: the server address first, then the event rows, then the texts that
  // can be refused. A refused text therefore leaves the server and the event rows already stored
  // in the page.
  Controls().Take(qrv::RowsOf<std::uint32_t*>(values));
  for (int row = 0; row < MailDlg::kEvents; ++row) TakeEventTexts(row);
  // A text the code page cannot hold, or too long, is refused by the page:
  // the first such stops the take.
  std::vector<qrv::BoundValue> texts = qrv::RowsOf<std::string*>(values);
  // The texts are cut down to their first entry, so the hidden port, user name and password fields
  // cannot cause a refusal or overwrite the page's members.
  if (!m_mail.HasLogin()) texts.resize(1);  // the sender alone
  return Controls().TakeUntilRefused(texts);
}

}  // namespace fw::ui
