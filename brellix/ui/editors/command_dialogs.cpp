/*
 * Lays out two modal forms, while the presenters passed in hold the values and rules. Each
 * constructor adds its controls under the presenter's ids, hooks the presenter's handlers to the
 * base form's callbacks and ends with the call that builds the buttons and shows the values. The
 * callbacks hold the presenter by reference, so it must outlive the window.
 */
#include "brellix/ui/editors/command_dialogs.h"

namespace blxui {

using blx::editors::CCmdParamDlg;
using blx::editors::CGroupParamDlg;

CCmdParamDialog::CCmdParamDialog(wxWindow* parent, CCmdParamDlg& editor, unsigned codePage)
    : FormDialog(parent, "Command Edit", editor, codePage) {
  AddText(CCmdParamDlg::kCommandNo, "Command No.", 80);
  AddChoice(CCmdParamDlg::kType, "Command Type");
  AddChoice(CCmdParamDlg::kSendPacket, "Send Packet", 200);
  AddChoice(CCmdParamDlg::kRecvPacket, "Recv Packet", 200);
  BeginRow();
  AddChoice(CCmdParamDlg::kSuccess, "Success", 100);
  // Without a caption of its own the goto field reads as part of the choice before it.
  AddText(CCmdParamDlg::kSuccessGoto, "", 70);
  EndRow();
  BeginRow();
  AddChoice(CCmdParamDlg::kFail, "Fail", 100);
  AddText(CCmdParamDlg::kFailGoto, "", 70);
  EndRow();
  BeginRow();
  AddText(CCmdParamDlg::kRetry, "Retry", 60);
  AddLabel("(0 - 255)");
  EndRow();
  BeginRow();
  AddText(CCmdParamDlg::kRepeat, "Repeat", 60);
  AddLabel("(0 - 255)");
  EndRow();
  BeginRow();
  AddText(CCmdParamDlg::kSendWait, "Send Wait", 60);
  AddLabel("(0 - 65535 ms)");
  EndRow();
  BeginRow();
  AddText(CCmdParamDlg::kTimeout, "Timeout", 60);
  AddLabel("(0 - 65535 ms)");
  EndRow();
  // Other ids need no handler: their values are already in the presenter when this runs.
  onChange = [&editor](int id) {
    if (id == CCmdParamDlg::kType) editor.OnSelchangeType();
    else if (id == CCmdParamDlg::kSuccess) editor.OnSelchangeSuccess();
    else if (id == CCmdParamDlg::kFail) editor.OnSelchangeFail();
  };
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

CGroupParamDialog::CGroupParamDialog(wxWindow* parent, CGroupParamDlg& editor, unsigned codePage)
    : FormDialog(parent, "Group Edit", editor, codePage) {
  AddText(CGroupParamDlg::kGroupId, "Group ID", 60);
  AddText(CGroupParamDlg::kGroupName, "Group Name", 220);
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

}  // namespace blxui
