// "MODBUS Advance" (146) on the screen over its presenter: the link's Setup,
// the port and position lists, and the tab control 2050 with the Read and
// Write pages of the new item set. Download is the dialog's OK; Save ends
// it with 3.
#pragma once

#include <functional>
#include <string>

#include "brellix/core/editors/fast_modadv_dlg.h"
#include "brellix/ui/editors/form_dialog.h"

class wxNotebook;

namespace blxui {

class CFormCOMView;

class CFastModAdvDialog : public FormDialog {
 public:
  // The presenter is already opened (OnInitDialog returned true).
  // clipboard: the project's, for its pages' Paste.
  CFastModAdvDialog(wxWindow* parent, blx::editors::CFastModAdvDlg& wizard, blx::Clipboard* clipboard,
                    unsigned codePage);

  wxNotebook* Tabs() const { return m_tabs; }
  // Shows what the wizard asks of the project (its Setup: the Communication
  // Setting command); nothing when unset.
  std::function<void(const blx::WindowChange&)> showChange;
  CFormCOMView* Page(int which) const { return m_pages[which == 0 ? 0 : 1]; }

 private:
  void OnControl(int id);

  blx::editors::CFastModAdvDlg& m_wizard;
  wxNotebook* m_tabs = nullptr;
  CFormCOMView* m_pages[2] = {nullptr, nullptr};
};

// Opens the wizard over parent with data preset and runs it modally: Download
// (1) and Save (3) leave its data in data, anything else is Cancel (2). A
// wizard without its module or item set does not open: refuse shows its box.
// clipboard: the project's, for its pages' Paste.
int ShowFastModAdvWizard(wxWindow* parent, const blx::editors::CFastModAdvDlg::Parts& project,
                         blx::Clipboard* clipboard, blx::FastModAdvData& data, unsigned codePage,
                         const std::function<void(const std::string&)>& refuse,
                         std::function<void(const blx::WindowChange&)> showChange = {});

}  // namespace blxui
