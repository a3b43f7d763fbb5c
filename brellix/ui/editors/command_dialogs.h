// "Command Edit" (120) and "Group Edit" (119) on the screen.
#pragma once

#include "brellix/core/editors/command_editors.h"
#include "brellix/ui/editors/form_dialog.h"

namespace blxui {

class CCmdParamDialog : public FormDialog {
 public:
  CCmdParamDialog(wxWindow* parent, blx::editors::CCmdParamDlg& editor, unsigned codePage);
};

class CGroupParamDialog : public FormDialog {
 public:
  CGroupParamDialog(wxWindow* parent, blx::editors::CGroupParamDlg& editor, unsigned codePage);
};

}  // namespace blxui
