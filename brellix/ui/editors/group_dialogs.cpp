/*
 * Builds two dialogs of one framed list each, with the list's rows, its width and the decision on
 * OK coming from an editor object. The editor is held by reference, so it must outlive the dialog.
 */
#include "brellix/ui/editors/group_dialogs.h"

#include "brellix/ui/views/xlist.h"

namespace blxui {

using namespace blx::editors;

CDevGrpSelDialog::CDevGrpSelDialog(wxWindow* parent, CDevGrpSelDlg& editor, unsigned codePage)
    : FormDialog(parent, "Group", editor, codePage) {
  BeginGroup("Group Select");
  AddList(CDevGrpSelDlg::kList, editor.List(), wxSize(editor.m_nListWidth, 220));
  EndGroup();
  // Set before Finish, which lays out the buttons and shows the form.
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

CDevErrGrpSelDialog::CDevErrGrpSelDialog(wxWindow* parent, CDevErrGrpSelDlg& editor, unsigned codePage)
    : FormDialog(parent, "Group", editor, codePage) {
  BeginGroup("Error Group Select");
  AddList(CDevErrGrpSelDlg::kList, editor.List(), wxSize(editor.m_nListWidth, 220));
  EndGroup();
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

}  // namespace blxui
