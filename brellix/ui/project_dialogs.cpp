/*
 * Builds two modal dialogs and wraps each in a function that passes its outcome back to the
 * caller. The constructors fill the controls from a presenter; after OK, Result gives the values,
 * read from the edits in one dialog and from the dialog's own presenter copy in the other. Each
 * dialog is a local of its Show function, so its values must be taken out before that function
 * returns.
 */
#include "brellix/ui/project_dialogs.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "brellix/ui/language.h"
#include "common/ui/text_limit.h"

namespace blxui {

using blx::ChangePlcTypePresenter;
using blx::ProjectInfoPresenter;

CCreateProjDlg::CCreateProjDlg(wxWindow* parent, const ProjectInfoPresenter& presenter)
    : wxDialog(parent, ProjectInfoPresenter::kDialogId, "Project Information") {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Project Profile");
  wxWindow* area = box->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  m_name = new wxTextCtrl(area, ProjectInfoPresenter::kNameControl, wxString::FromUTF8(presenter.Name()),
                          wxDefaultPosition, wxSize(260, -1));
  qrv::LimitTextChars(m_name, ProjectInfoPresenter::kNameLimit);
  m_description = new wxTextCtrl(area, ProjectInfoPresenter::kDescriptionControl,
                                 wxString::FromUTF8(presenter.Description()), wxDefaultPosition, wxSize(260, -1));
  qrv::LimitTextChars(m_description, ProjectInfoPresenter::kDescriptionLimit);
  grid->Add(new wxStaticText(area, wxID_ANY, "Project Name"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_name, 1, wxEXPAND);
  grid->Add(new wxStaticText(area, wxID_ANY, "Project Description"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_description, 1, wxEXPAND);
  box->Add(grid, 1, wxEXPAND | wxALL, 6);
  sizer->Add(box, 1, wxEXPAND | wxALL, 10);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // Comes before the fit, so the dialog is sized to the labels as they finally read.
  ApplyDialogLanguage(*this, ProjectInfoPresenter::kDialogId);
  SetSizerAndFit(sizer);
  m_name->SetFocus();
}

// Makes a new presenter from the current contents of the edits; the one given to the constructor
// is neither kept nor changed.
ProjectInfoPresenter CCreateProjDlg::Result() const {
  return ProjectInfoPresenter(m_name->GetValue().utf8_string(), m_description->GetValue().utf8_string());
}

CChangePLCType::CChangePLCType(wxWindow* parent, const ChangePlcTypePresenter& presenter)
    : wxDialog(parent, ChangePlcTypePresenter::kDialogId, "Change PLC Type"), m_presenter(presenter) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_list = new wxChoice(this, ChangePlcTypePresenter::kListControl, wxDefaultPosition, wxSize(200, -1));
  // Appended in the presenter's order, because list positions are passed to and from it as they
  // are; a sorted control would break the match.
  for (const std::string& entry : m_presenter.Entries()) m_list->Append(wxString::FromUTF8(entry));
  // A negative selection leaves nothing chosen. Setting it from code sends no wxEVT_CHOICE, so
  // Select hears only of the user's own picks.
  m_list->SetSelection(m_presenter.Selection() >= 0 ? m_presenter.Selection() : wxNOT_FOUND);
  m_list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_presenter.Select(m_list->GetSelection()); });
  row->Add(new wxStaticText(this, wxID_ANY, "PLC Type"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  row->Add(m_list, 1);
  sizer->Add(row, 0, wxEXPAND | wxALL, 12);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  ApplyDialogLanguage(*this, ChangePlcTypePresenter::kDialogId);
  SetSizerAndFit(sizer);
}

int CChangePLCType::Result() const { return m_presenter.Result(); }

bool ShowProjectInformation(wxWindow* parent, std::string& name, std::string& description) {
  CCreateProjDlg dlg(parent, ProjectInfoPresenter(name, description));
  if (dlg.ShowModal() != wxID_OK) return false;
  const ProjectInfoPresenter result = dlg.Result();
  name = result.Name();
  description = result.Description();
  return true;
}

// family only goes in; index also goes in, and after OK it is overwritten with the presenter's
// result.
bool ShowChangePlcType(wxWindow* parent, int family, int& index) {
  CChangePLCType dlg(parent, ChangePlcTypePresenter(family, index));
  if (dlg.ShowModal() != wxID_OK) return false;
  index = dlg.Result();
  return true;
}

}  // namespace blxui
