// The dialogs "Project Information" (118) and "Change PLC Type" (152) over
// their presenters; the Show functions are what the shell's dialogs call.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "brellix/core/project_dialogs.h"

class wxChoice;
class wxTextCtrl;

namespace blxui {

class CCreateProjDlg : public wxDialog {
 public:
  CCreateProjDlg(wxWindow* parent, const blx::ProjectInfoPresenter& presenter);
  // The edits' texts as OK leaves them.
  blx::ProjectInfoPresenter Result() const;

 private:
  wxTextCtrl* m_name;
  wxTextCtrl* m_description;
};

class CChangePLCType : public wxDialog {
 public:
  CChangePLCType(wxWindow* parent, const blx::ChangePlcTypePresenter& presenter);
  int Result() const;

 private:
  blx::ChangePlcTypePresenter m_presenter;
  wxChoice* m_list;
};

// Modal; false on Cancel, leaving the values as they were.
bool ShowProjectInformation(wxWindow* parent, std::string& name, std::string& description);
bool ShowChangePlcType(wxWindow* parent, int family, int& index);

}  // namespace blxui
