/*
 * Shows the wizard's presenter as a form with the link settings on top and two item pages in tabs
 * below. The function at the end opens the presenter, runs the window over it and turns the way it
 * closed into one of three results. Control changes reach the presenter through one dispatcher,
 * which also handles Save, while Download takes the base form's OK path. The presenter works on
 * its own copy of the data, written back unless the user cancels.
 */
#include "brellix/ui/editors/fast_modadv_dlg.h"

#include <wx/notebook.h>
#include <wx/sizer.h>

#include "brellix/ui/editors/modadv_item_view.h"

namespace blxui {

using blx::editors::CFastModAdvDlg;

namespace {

// The pages' room: two item lists, one above the other.
const wxSize kPageSize(820, 330);

}  // namespace

CFastModAdvDialog::CFastModAdvDialog(wxWindow* parent, CFastModAdvDlg& wizard, blx::Clipboard* clipboard,
                                     unsigned codePage)
    : FormDialog(parent, wizard.Caption(), wizard, codePage), m_wizard(wizard) {
  SetId(CFastModAdvDlg::kDialogId);
  // The outer row puts the two groups side by side; the rows inside the second group stack
  // vertically within it.
  BeginRow();
  BeginGroup("PLC Setting");
  AddLabel("Communication Setting");
  AddButton(CFastModAdvDlg::kSetup, "Setup");
  EndGroup();
  BeginGroup("BLX Setting");
  BeginRow();
  AddChoice(CFastModAdvDlg::kSlaveId, "Slave ID", 90);
  AddChoice(CFastModAdvDlg::kBaudRate, "Baudrate", 90);
  AddChoice(CFastModAdvDlg::kTransferMode, "Transfer Mode", 90);
  EndRow();
  BeginRow();
  AddChoice(CFastModAdvDlg::kPhysical, "Physical Type", 90);
  AddChoice(CFastModAdvDlg::kFormat, "Format", 90);
  AddChoice(CFastModAdvDlg::kPort, "BLX COM Port", 90);
  EndRow();
  BeginRow();
  // The captions of position and slot are statics with ids because their text comes from the
  // presenter and can change while the dialog is open. The choices beside them therefore get an
  // empty label.
  AddStatic(CFastModAdvDlg::kPositionLabel);
  AddChoice(CFastModAdvDlg::kPosition, "", 90);
  AddStatic(CFastModAdvDlg::kSlotLabel);
  AddChoice(CFastModAdvDlg::kSlot, "", 90);
  EndRow();
  EndGroup();
  EndRow();

  // The notebook is not registered as a form entry: the base form neither reads nor fills it, and
  // the pages work on the presenter's page objects directly.
  m_tabs = new wxNotebook(this, CFastModAdvDlg::kTab);
  m_pages[0] = new CFormCOMView(m_tabs, wizard.ReadPage(), false, clipboard, codePage);
  m_pages[1] = new CFormCOMView(m_tabs, wizard.WritePage(), true, clipboard, codePage);
  for (int page = 0; page < 2; ++page) {
    m_pages[page]->SetMinSize(kPageSize);
    m_tabs->AddPage(m_pages[page], ToWx(wizard.PageTitle(page)), page == 0);
  }
  // Proportion 1 gives the tabs the spare height. They are added before Finish, which appends the
  // button row below them.
  GetSizer()->Add(m_tabs, 1, wxEXPAND | wxALL, 6);

  onChange = [this](int id) { OnControl(id); };
  onOK = [this] { return m_wizard.OnOK(); };
  Finish({{wxID_OK, "Download"}, {CFastModAdvDlg::kSave, "Save"}, {wxID_CANCEL, "Cancel"}});
}

// The base form has stored the controls' values in the presenter before this runs and shows the
// presenter's state again afterwards, so no case touches a control.
void CFastModAdvDialog::OnControl(int id) {
  switch (id) {
    case CFastModAdvDlg::kPosition:
      m_wizard.OnSelchangeRack();
      break;
    case CFastModAdvDlg::kPort:
      m_wizard.OnSelchangePort();
      break;
    case CFastModAdvDlg::kSlot:
      m_wizard.OnSelchangeSlot();
      break;
    case CFastModAdvDlg::kSetup: {
      // The presenter only returns what it wants shown; opening it is left to the callback, which
      // may be unset.
      const blx::WindowChange change = m_wizard.OnSetup();
      if (showChange) showChange(change);
      break;
    }
    case CFastModAdvDlg::kSave:
      // A refused save leaves the dialog open with its contents.
      if (!m_wizard.OnSave()) break;
      if (IsModal()) EndModal(CFastModAdvDlg::kSave);
      else {
        // EndModal is valid only inside a modal loop, so a window shown modelessly records the
        // same code and hides.
        SetReturnCode(CFastModAdvDlg::kSave);
        Hide();
      }
      break;
    default:
      break;
  }
}

int ShowFastModAdvWizard(wxWindow* parent, const CFastModAdvDlg::Parts& project, blx::Clipboard* clipboard,
                         blx::FastModAdvData& data, unsigned codePage,
                         const std::function<void(const std::string&)>& refuse,
                         std::function<void(const blx::WindowChange&)> showChange) {
  CFastModAdvDlg wizard(project);
  wizard.m_data = data;
  if (!wizard.OnInitDialog()) {
    if (refuse) refuse(wizard.CloseMessage());
    return blx::kWizardCancel;
  }
  CFastModAdvDialog dialog(parent, wizard, clipboard, codePage);
  dialog.showChange = std::move(showChange);
  const int end = dialog.ShowModal();
  // Whatever is neither OK nor Save counts as Cancel, so closing with Escape returns kWizardCancel
  // and leaves data as it was.
  const int result = end == wxID_OK                 ? blx::kWizardDownload
                     : end == CFastModAdvDlg::kSave ? blx::kWizardSave
                                                    : blx::kWizardCancel;
  if (result != blx::kWizardCancel) data = wizard.m_data;
  return result;
}

}  // namespace blxui
