// "Group Select" (135) and "Error Group Select" (136) on the screen.
#pragma once

#include "brellix/core/editors/group_selection.h"
#include "brellix/ui/editors/form_dialog.h"

namespace blxui {

class CDevGrpSelDialog : public FormDialog {
 public:
  CDevGrpSelDialog(wxWindow* parent, blx::editors::CDevGrpSelDlg& editor, unsigned codePage);
};

class CDevErrGrpSelDialog : public FormDialog {
 public:
  CDevErrGrpSelDialog(wxWindow* parent, blx::editors::CDevErrGrpSelDlg& editor, unsigned codePage);
};

}  // namespace blxui
