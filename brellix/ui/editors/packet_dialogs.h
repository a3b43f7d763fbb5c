// "Packet Edit" (121) and the four segment dialogs on the screen.
#pragma once

#include "brellix/core/editors/packet_editor.h"
#include "brellix/core/editors/segment_editors.h"
#include "brellix/ui/editors/form_dialog.h"

namespace blxui {

class CPktMsgEditDialog : public FormDialog {
 public:
  CPktMsgEditDialog(wxWindow* parent, blx::editors::CPktMsgEditDlg& editor, unsigned codePage);
};

class CPktMsgLenDialog : public FormDialog {
 public:
  CPktMsgLenDialog(wxWindow* parent, blx::editors::CPktMsgLenDlg& editor, unsigned codePage);
};

class CPktMsgChkDialog : public FormDialog {
 public:
  CPktMsgChkDialog(wxWindow* parent, blx::editors::CPktMsgChkDlg& editor, unsigned codePage);
};

class CPktMsgVarEditDialog : public FormDialog {
 public:
  CPktMsgVarEditDialog(wxWindow* parent, blx::editors::CPktMsgVarEditDlg& editor, unsigned codePage);
};

// The segment dialogs, modal over the packet editor.
class WxSegmentDialogs : public blx::editors::SegmentDialogs {
 public:
  WxSegmentDialogs(unsigned codePage) : m_codePage(codePage) {}
  void SetParent(wxWindow* parent) { m_parent = parent; }
  bool Constant(blx::editors::CPktMsgEditDlg& dialog) override;
  bool Length(blx::editors::CPktMsgLenDlg& dialog) override;
  bool Checksum(blx::editors::CPktMsgChkDlg& dialog) override;
  bool Variable(blx::editors::CPktMsgVarEditDlg& dialog) override;

 private:
  wxWindow* m_parent = nullptr;
  unsigned m_codePage;
};

class CPktParamDialog : public FormDialog {
 public:
  // The editor's list width is set from the list before its start.
  CPktParamDialog(wxWindow* parent, blx::editors::CPktParamDlg& editor, unsigned codePage);
};

}  // namespace blxui
