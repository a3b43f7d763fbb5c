/*
 * Shows a presenter's address list in a dialog with an address field. The presenter holds the
 * entries, the selection and the enabled states, and the window keeps only controls. User actions
 * go to the presenter first, then ShowPresenter copies its state back to the list and buttons. The
 * address field is outside that copy and is written only when a row is chosen, so typing is not
 * overwritten.
 */
#include "brellix/ui/editors/ip_list_dlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "common/core/text/write_failure.h"
#include "common/ui/box_owner.h"
#include "common/ui/ip_address_ctrl.h"
#include "common/ui/list_box_focus.h"

namespace blxui {

using blx::CIPListDlg;

IpListWindow::IpListWindow(wxWindow* parent, CIPListDlg& presenter)
    : wxDialog(parent, CIPListDlg::kDialogId, wxString::FromUTF8(presenter.Caption())), m_presenter(presenter) {
  // Runs before the first ShowPresenter, which reads the entries and the selection.
  m_presenter.OnInitDialog();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "IP Select");
  wxWindow* area = box->GetStaticBox();
  m_address = new qrv::IPAddressCtrl(area, CIPListDlg::kAddress);
  m_address->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    m_presenter.OnFieldChangedIP(m_address->GetText().utf8_string());
    ShowPresenter();
  });
  box->Add(m_address, 0, wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxListBox(area, CIPListDlg::kList, wxDefaultPosition, wxSize(180, 160), 0, nullptr,
                         wxLB_SINGLE | wxLB_ALWAYS_SB);
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ChooseRow(m_list->GetSelection()); });
  qrv::ChooseNothingOnFocus(*m_list);
  row->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  auto* add = new wxButton(area, CIPListDlg::kAdd, "Add");
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressAdd(); });
  auto* remove = new wxButton(area, CIPListDlg::kDelete, "Delete");
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDelete(); });
  side->Add(add, 0, wxBOTTOM, 6);
  side->Add(remove);
  row->Add(side);
  box->Add(row, 1, wxEXPAND | wxALL, 6);
  sizer->Add(box, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, CIPListDlg::kOk, "OK");
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // A refused OK leaves the dialog open. EndModal is valid only while ShowModal runs, so a
    // modeless window is hidden instead.
    if (!PressOk()) return;
    if (IsModal()) EndModal(wxID_OK);
    else Hide();
  });
  auto* cancel = new wxButton(this, CIPListDlg::kCancel, "Cancel");
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
  });
  // Escape then acts as a press of Cancel, whose id need not be wxID_CANCEL.
  SetEscapeId(CIPListDlg::kCancel);
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(cancel);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  ShowPresenter();
  SetSizerAndFit(sizer);
}

void IpListWindow::ShowPresenter() {
  wxArrayString entries;
  for (const std::string& e : m_presenter.Entries()) entries.Add(wxString::FromUTF8(e));
  // Refilled only when the entries differ, since Set drops the selection and the scroll position;
  // the selection is therefore restored afterwards.
  if (m_list->GetStrings() != entries) m_list->Set(entries);
  if (m_presenter.Selection() >= 0) m_list->SetSelection(m_presenter.Selection());
  else m_list->SetSelection(wxNOT_FOUND);
  for (int id : {CIPListDlg::kAdd, CIPListDlg::kDelete}) FindWindow(id)->Enable(m_presenter.IsEnabled(id));
}

void IpListWindow::PressAdd() {
  // The field is read again so that OnAdd works on the text as it stands now.
  m_presenter.OnFieldChangedIP(m_address->GetText().utf8_string());
  m_presenter.OnAdd();
  ShowPresenter();
}

void IpListWindow::PressDelete() {
  m_presenter.OnDelete();
  ShowPresenter();
}

void IpListWindow::ChooseRow(int row) {
  m_presenter.OnSelchangeList(row);
  m_address->SetText(wxString::FromUTF8(m_presenter.FieldText()));
  ShowPresenter();
}

bool IpListWindow::PressOk() {
  m_presenter.OnFieldChangedIP(m_address->GetText().utf8_string());
  const bool close = m_presenter.OnOK();
  ShowPresenter();
  // Saving is asked about apart from closing: the message reports a failed write, while the result
  // stays what OnOK decided.
  if (!m_presenter.Saved()) {
    const qrv::WriteFailures& failure = m_presenter.SaveFailure();
    qrv::ShowMessageBox(qrv::WriteFailureText(failure.Path(), failure.Reason()), "Brellix", wxOK | wxICON_EXCLAMATION,
                        this);
  }
  return close;
}

bool ShowIPList(wxWindow* parent, const std::string& path, std::uint32_t& address) {
  CIPListDlg presenter(path);
  IpListWindow window(parent, presenter);
  // On Cancel the caller's address is left untouched.
  if (window.ShowModal() != wxID_OK) return false;
  address = presenter.m_dwAddress;
  return true;
}

}  // namespace blxui
