// "BACnet Object List" (153) and "BACnet Object Edit" (154) on the screen.
#pragma once

#include "brellix/core/editors/bacnet_editors.h"
#include "brellix/ui/editors/form_dialog.h"

namespace blxui {

class CBACnetParamDialog : public FormDialog {
 public:
  CBACnetParamDialog(wxWindow* parent, blx::editors::CBACnetParamDlg& editor, unsigned codePage);
};

class CBACnetObjDialog : public FormDialog {
 public:
  // The row editor opens modally over this dialog.
  // clipboard: the project's, for Paste.
  CBACnetObjDialog(wxWindow* parent, blx::editors::CBACnetObjDlg& editor, blx::Clipboard* clipboard, unsigned codePage);

 private:
  void ShowMenu(const wxPoint& screen);
  bool ClipboardHasFormat() const;
  blx::editors::CBACnetObjDlg& m_editor;
  blx::Clipboard* m_clipboard;
};

// Runs the object list of a map modally; false when there is no such map.
// clipboard: the project's, for Paste.
bool ShowBACnetObjects(wxWindow* parent, const blx::editors::CBACnetObjDlg::Parts& project, blx::Clipboard* clipboard,
                       int map, unsigned codePage);

}  // namespace blxui
