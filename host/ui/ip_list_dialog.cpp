/*
 * Edits a list of IP addresses and yields one of them on OK. Button presses and list selections go
 * to m_model, and Push then redraws the list, the field and the button states from it. Typing
 * takes a shorter path that updates the model and the Add button only.
 */
#include "host/ui/ip_list_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "common/core/text/write_failure.h"
#include "common/ui/box_owner.h"
#include "common/ui/group_titles.h"
#include "common/ui/list_box_focus.h"

namespace qrv::host {

IPListDialog::IPListDialog(wxWindow* parent, const std::string& listPath)
    : wxDialog(parent, 654, "IP Setup"), m_model(listPath) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "IP List");
  m_ip = new IPAddressCtrl(group->GetStaticBox(), IDC_IPLIST_ADDRESS);
  m_list = new wxListBox(group->GetStaticBox(), IDC_IPLIST_LIST, wxDefaultPosition, wxSize(180, 140));
  ChooseNothingOnFocus(*m_list);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(group->GetStaticBox(), IDC_IPLIST_ADD, "Add"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(group->GetStaticBox(), IDC_IPLIST_DELETE, "Delete"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(group->GetStaticBox(), IDC_IPLIST_BROADCAST, "Broadcast IP"), 0);
  group->Add(m_ip, 0, wxALL, 4);
  group->Add(m_list, 1, wxEXPAND | wxALL, 4);
  group->Add(buttons, 0, wxALL, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 1, wxEXPAND | wxALL, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  qrv::ui::KeepGroupTitlesWhole(*top);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAdd(); Push(); }, IDC_IPLIST_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnDelete(); Push(); }, IDC_IPLIST_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnBroadcastIP(); Push(); }, IDC_IPLIST_BROADCAST);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { m_model.OnSelchangeList(e.GetSelection()); Push(); },
       IDC_IPLIST_LIST);
  // Filling the field in Push can raise this event too. m_pushing keeps that text from going back
  // to the model as if the user had typed it. Typing does not call Push, which would rewrite the
  // field under the cursor.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_pushing) m_model.OnFieldChangedIP(m_ip->GetText().ToStdString());
    FindWindow(IDC_IPLIST_ADD)->Enable(m_model.AddEnabled());
  }, IDC_IPLIST_ADDRESS);
  Bind(wxEVT_BUTTON, &IPListDialog::OnOK, this, wxID_OK);

  m_model.OnInitDialog();
  Push();
}

// Rebuilds the list from scratch, which drops its selection; the model's is put back unless it is
// negative, meaning none.
void IPListDialog::Push() {
  m_pushing = true;
  m_list->Clear();
  for (const auto& e : m_model.Entries()) m_list->Append(wxString::FromUTF8(e));
  if (m_model.Selection() >= 0) m_list->SetSelection(m_model.Selection());
  m_ip->SetText(wxString::FromUTF8(m_model.FieldText()));
  FindWindow(IDC_IPLIST_ADD)->Enable(m_model.AddEnabled());
  FindWindow(IDC_IPLIST_DELETE)->Enable(m_model.DeleteEnabled());
  m_pushing = false;
}

void IPListDialog::OnOK(wxCommandEvent&) {
  // Takes the text as it stands on screen, so OnOK decides on the latest input.
  m_model.OnFieldChangedIP(m_ip->GetText().ToStdString());
  m_chosen = m_model.OnOK();
  // A failed save is reported but does not keep the dialog open: it still ends with OK, and
  // ChosenAddress returns the address chosen above.
  if (m_model.SaveFailed()) {
    const WriteFailures& failure = m_model.SaveFailure();
    ShowMessageBox(WriteFailureText(failure.Path(), failure.Reason()), "Quorvin",
                   wxOK | wxICON_EXCLAMATION, this);
  }
  EndModal(wxID_OK);
}

}  // namespace qrv::host
