/*
 * Shows two serial ports side by side and carries their settings between the windows and the
 * page's m_port values. CreateControls builds both groups and fills m_w; ValuesToControls and
 * ControlsToValues then copy in either direction, using the same port index for m_w and m_port.
 * Edits are reported to the page through OnValueChanged, with m_loading keeping text events raised
 * during a fill from counting as edits. A checkbox click makes a full round trip: read the
 * windows, let the page react, show the result and update the enabled states.
 */
#include "modules/gateway/ui/user_define_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/ip_address_ctrl.h"
#include "common/ui/text_limit.h"
#include "modules/gateway/ui/hex_edit_ctrl.h"

namespace gw::ui {

CUserDefPanel::CUserDefPanel(wxWindow* parent, CUserDefDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_userDef(page) {}

// The limit is bound before the change handler, and wxWidgets calls the handler bound last first.
// The change handler therefore has to skip the event, or the limit would not see it and extra
// characters would stay.
wxTextCtrl* CUserDefPanel::NumberEdit(wxWindow* parent, int id, int maxLength) {
  auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(70, -1));
  qrv::LimitTextChars(edit, maxLength);
  edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();  // on to the edit's limit, bound before this
    if (!m_loading) m_userDef.OnValueChanged();
  });
  return edit;
}

// Two characters hold one byte, such as "02". The control itself filters the keys, while the limit
// handles the length.
wxTextCtrl* CUserDefPanel::HexEdit(wxWindow* parent, int id) {
  auto* edit = new CHexEditCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(40, -1));
  qrv::LimitTextChars(edit, 2);
  edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();  // on to the edit's limit, bound before this
    if (!m_loading) m_userDef.OnValueChanged();
  });
  return edit;
}

// The selection is a zero-based index, so item "1" is stored as 0 and "3" as 2. No m_loading test
// is needed, since SetSelection sends no wxEVT_CHOICE.
wxChoice* CUserDefPanel::CountChoice(wxWindow* parent, int id) {
  auto* choice = new wxChoice(parent, id);
  for (const char* item : {"1", "2", "3"}) choice->Append(item);
  choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_userDef.OnValueChanged(); });
  return choice;
}

// Reading the windows comes first, because ValuesToControls rewrites all the fields and would
// otherwise discard text typed since the last read. The enabled states come last, once the page's
// handler has run.
void CUserDefPanel::Clicked(int port, void (CUserDefDlg::*handler)(int)) {
  ControlsToValues();
  (m_userDef.*handler)(port);
  ValuesToControls();
  ApplyControlStates();
}

// The port indexes both kControls and m_w, so it must be 0 or 1. The grid has two columns and
// fills in the order of the Add calls, so a label or checkbox must be added just before its field.
wxSizer* CUserDefPanel::BuildPort(int port, const wxString& title) {
  const CUserDefDlg::PortControls& id = CUserDefDlg::kControls[port];
  PortWindows& w = m_w[port];
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
  auto label = [&](const char* text) {
    grid->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };
  w.destIp = new qrv::IPAddressCtrl(box, id.destIp);
  w.destIp->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_loading) m_userDef.OnValueChanged();
  });
  // Five characters are enough for the highest port, 65535.
  w.destPort = NumberEdit(box, id.destPort, 5);
  w.listenPort = NumberEdit(box, id.listenPort, 5);
  label("Destination IP");
  grid->Add(w.destIp);
  label("Destination Port");
  grid->Add(w.destPort);
  label("Listen Port");
  grid->Add(w.listenPort);

  w.fix = new wxCheckBox(box, id.fixCheck, "Fix Length");
  w.fixLength = NumberEdit(box, id.fixLength, 3);
  grid->Add(w.fix, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(w.fixLength);
  // The windows are taken by reference so that the lambda stores them in this port's PortWindows,
  // once for the start and once for the stop characters.
  auto characters = [&](wxCheckBox*& check, int checkId, const char* text, wxChoice*& count,
                        int countId, std::array<wxTextCtrl*, 3>& chars,
                        const std::array<int, 3>& charIds) {
    check = new wxCheckBox(box, checkId, text);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    count = CountChoice(box, countId);
    row->Add(count, 0, wxRIGHT, 6);
    for (int k = 0; k < 3; ++k) {
      chars[k] = HexEdit(box, charIds[k]);
      row->Add(chars[k], 0, wxRIGHT, 4);
    }
    grid->Add(check, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row);
  };
  characters(w.start, id.startCheck, "Start Item", w.startCount, id.startCount, w.startChars,
             id.startChars);
  characters(w.stop, id.stopCheck, "Stop Item", w.stopCount, id.stopCount, w.stopChars,
             id.stopChars);
  group->Add(grid, 0, wxALL, 6);

  // The port is captured by value because the handler runs long after BuildPort has returned.
  w.fix->Bind(wxEVT_CHECKBOX, [this, port](wxCommandEvent&) {
    Clicked(port, &CUserDefDlg::OnFixLength);
  });
  w.start->Bind(wxEVT_CHECKBOX, [this, port](wxCommandEvent&) {
    Clicked(port, &CUserDefDlg::OnStartItem);
  });
  w.stop->Bind(wxEVT_CHECKBOX, [this, port](wxCommandEvent&) {
    Clicked(port, &CUserDefDlg::OnStopItem);
  });
  return group;
}

void CUserDefPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(BuildPort(0, "COM1 (RS-232)"), 0, wxALL, 8);
  top->Add(BuildPort(1, "COM2 (RS-485)"), 0, wxALL, 8);
  SetSizer(top);
}

void CUserDefPanel::ValuesToControls() {
  // Before CreateControls has run there are no windows to fill.
  if (!m_w[0].fix) return;
  m_loading = true;
  for (int p = 0; p < 2; ++p) {
    const CUserDefDlg::PortValues& v = m_userDef.m_port[p];
    PortWindows& w = m_w[p];
    w.fix->SetValue(v.fix);
    w.start->SetValue(v.start);
    w.stop->SetValue(v.stop);
    w.destIp->SetAddress(v.destIp);
    w.destPort->ChangeValue(wxString::FromUTF8(v.destPort));
    w.listenPort->ChangeValue(wxString::FromUTF8(v.listenPort));
    w.fixLength->ChangeValue(wxString::FromUTF8(v.fixLength));
    // A stored count outside 0 to 2 shows as no selection instead of reaching SetSelection as an
    // invalid index.
    w.startCount->SetSelection(v.startCount >= 0 && v.startCount < 3 ? v.startCount : wxNOT_FOUND);
    w.stopCount->SetSelection(v.stopCount >= 0 && v.stopCount < 3 ? v.stopCount : wxNOT_FOUND);
    for (int k = 0; k < 3; ++k) {
      w.startChars[k]->ChangeValue(wxString::FromUTF8(v.startChars[k]));
      w.stopChars[k]->ChangeValue(wxString::FromUTF8(v.stopChars[k]));
    }
  }
  m_loading = false;
  // A refused Apply: the field it names gets the focus with its text selected.
  Controls().FocusEdit(m_userDef.FocusControl());
}

// Copies text as typed, without converting or checking it, so an out-of-range port such as "899"
// still reaches the page's values. The result is true even before the windows exist, and the
// values then stay as they are.
bool CUserDefPanel::ControlsToValues() {
  if (!m_w[0].fix) return true;
  for (int p = 0; p < 2; ++p) {
    CUserDefDlg::PortValues& v = m_userDef.m_port[p];
    const PortWindows& w = m_w[p];
    v.fix = w.fix->GetValue();
    v.start = w.start->GetValue();
    v.stop = w.stop->GetValue();
    v.destIp = w.destIp->GetAddress();
    v.destPort = w.destPort->GetValue().utf8_string();
    v.listenPort = w.listenPort->GetValue().utf8_string();
    v.fixLength = w.fixLength->GetValue().utf8_string();
    // With nothing selected the stored count is kept, so a value of 5, shown as blank, is still 5
    // after a read.
    if (w.startCount->GetSelection() != wxNOT_FOUND) v.startCount = w.startCount->GetSelection();
    if (w.stopCount->GetSelection() != wxNOT_FOUND) v.stopCount = w.stopCount->GetSelection();
    for (int k = 0; k < 3; ++k) {
      v.startChars[k] = w.startChars[k]->GetValue().utf8_string();
      v.stopChars[k] = w.stopChars[k]->GetValue().utf8_string();
    }
  }
  return true;
}

}  // namespace gw::ui
