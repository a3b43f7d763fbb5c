/*
 * Lays out the login, password and factory-default controls and hands their events to the
 * CSecurityDlg page. Buttons and check boxes go through Forward, which fills the page from the
 * controls, runs the page's handler and shows the result; edits of the new password notify the
 * page directly. Both directions of transfer use the one table from Values. The panel also serves
 * as the page's SecuritySheet, passing close requests and sibling queries on to the property
 * sheet.
 */
#include "modules/framework/ui/security_panel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/byte_text.h"
#include "modules/framework/ui/property_sheet.h"

namespace fw::ui {

using SecurityDlg = fw::CSecurityDlg;

CSecurityPanel::CSecurityPanel(wxWindow* parent, fw::CSecurityDlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_security(page), m_sheet(sheet) {
  // The base constructor has already made this panel the page's site; this second link carries the
  // SecuritySheet calls.
  page.SetSheet(this);
}

// The three password edits are all made here, so they share one mask and one length limit.
wxTextCtrl* CSecurityPanel::PasswordEdit(wxWindow* parent, int id) {
  auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(120, -1),
                              wxTE_PASSWORD);
  qrv::LimitDeviceBytes(edit, SecurityDlg::kPasswordChars);
  return edit;
}

void CSecurityPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* login = new wxStaticBoxSizer(wxHORIZONTAL, this, "Login");
  login->Add(PasswordEdit(login->GetStaticBox(), SecurityDlg::IDC_LOGIN_PASSWORD), 0, wxALL, 6);
  login->Add(new wxButton(login->GetStaticBox(), SecurityDlg::IDC_LOGIN, "Confirm"), 0, wxALL, 6);
  top->Add(login, 0, wxEXPAND | wxALL, 8);

  auto* setup = new wxStaticBoxSizer(wxVERTICAL, this, "Password Setup");
  wxWindow* box = setup->GetStaticBox();
  setup->Add(new wxCheckBox(box, SecurityDlg::IDC_MODIFY, "Modify"), 0, wxALL, 6);
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
  grid->Add(new wxStaticText(box, wxID_ANY, "Password"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(PasswordEdit(box, SecurityDlg::IDC_PASSWORD));
  grid->Add(new wxStaticText(box, wxID_ANY, "Confirm Password"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(PasswordEdit(box, SecurityDlg::IDC_CONFIRM_PASSWORD));
  setup->Add(grid, 0, wxALL, 6);
  top->Add(setup, 0, wxEXPAND | wxALL, 8);

  auto* factory = new wxStaticBoxSizer(
      new wxStaticBox(this, SecurityDlg::IDC_FACTORY_GROUP, "Load Factory Default"), wxVERTICAL);
  factory->Add(new wxCheckBox(factory->GetStaticBox(), SecurityDlg::IDC_FACTORY_SETTING, "Factory Setting"),
               0, wxALL, 6);
  top->Add(factory, 0, wxEXPAND | wxALL, 8);

  // Present but hidden, as in the module's built-in dialog.
  auto* files = new wxStaticBoxSizer(
      new wxStaticBox(this, SecurityDlg::IDC_IMPORT_EXPORT_GROUP, "Parameters Import  / Export"),
      wxHORIZONTAL);
  files->Add(new wxButton(files->GetStaticBox(), SecurityDlg::IDC_IMPORT, "Import"), 0, wxALL, 6);
  files->Add(new wxButton(files->GetStaticBox(), SecurityDlg::IDC_EXPORT, "Export"), 0, wxALL, 6);
  top->Add(files, 0, wxEXPAND | wxALL, 8);
  // Hides the group with both buttons and gives up their space. The windows still exist, so
  // lookups by id and the bindings below keep working.
  top->Hide(files, true);
  SetSizer(top);

  // Command events travel up the parent chain, so binding by id on the panel catches controls
  // whose parent is a group box.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Forward([this] { m_security.OnLogin(); }); },
       SecurityDlg::IDC_LOGIN);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Forward([this] { m_security.OnModify(); }); },
       SecurityDlg::IDC_MODIFY);
  Bind(wxEVT_CHECKBOX,
       [this](wxCommandEvent&) { Forward([this] { m_security.OnFactorySetting(); }); },
       SecurityDlg::IDC_FACTORY_SETTING);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Forward([this] { m_security.OnImport(); }); },
       SecurityDlg::IDC_IMPORT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Forward([this] { m_security.OnExport(); }); },
       SecurityDlg::IDC_EXPORT);
  for (int id : {SecurityDlg::IDC_PASSWORD, SecurityDlg::IDC_CONFIRM_PASSWORD}) {
    // Not sent through Forward, so typing does not make this handler write the values back into
    // the edit being typed in.
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_security.OnNewPasswordChanged(); }, id);
  }
}

template <typename Handler>
void CSecurityPanel::Forward(Handler&& handler) {
  // The order matters: the handler must see what the controls show now, and UpdateData(false) then
  // shows its changes and applies the enables. The transfer's result is not looked at, so the
  // handler runs even when a text was refused.
  ControlsToValues();
  handler();
  UpdateData(false);
}

std::vector<qrv::BoundValue> CSecurityPanel::Values() {
  // The device takes the passwords' bytes in the language's code page.
  fw::CSecurityDlg& p = m_security;
  // The entries point at the page's own members, so taking values writes straight into the page
  // and the page must outlive the list.
  return {{SecurityDlg::IDC_LOGIN_PASSWORD, &p.m_loginPassword},
          {SecurityDlg::IDC_PASSWORD, &p.m_password},
          {SecurityDlg::IDC_CONFIRM_PASSWORD, &p.m_confirmPassword},
          {SecurityDlg::IDC_MODIFY, &p.m_modify},
          {SecurityDlg::IDC_FACTORY_SETTING, &p.m_factorySetting}};
}

void CSecurityPanel::ValuesToControls() { Controls().Put(Values()); }

bool CSecurityPanel::ControlsToValues() {
  // A refused text is kept as a fault in the binder, where UpdateData collects it after this
  // returns.
  Controls().Take(Values());
  return true;  // a refused text is told by the page
}

void CSecurityPanel::CloseSheet() {
  // After the handler that asked: the sheet may be inside its own Apply.
  m_sheet.CallAfter([sheet = &m_sheet] {
    // The sheet may have left its modal loop since the call was queued, and EndModal is valid only
    // inside one.
    if (sheet->IsModal()) sheet->EndModal(wxID_CANCEL);
  });
}

void CSecurityPanel::QuerySiblings() { m_sheet.QuerySiblings(); }

// Overrides the base panel's version and, unlike it, does not select an edit's text. An id without
// a window is ignored.
void CSecurityPanel::FocusControl(int controlId) {
  if (wxWindow* control = FindWindow(controlId)) control->SetFocus();
}

}  // namespace fw::ui
