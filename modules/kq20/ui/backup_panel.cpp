/*
 * Puts the backup and restore buttons on the page and lends the page object two callbacks that
 * need windows. A button runs OnBackup or OnRestore on the page object; activateSiblings lets it
 * walk the sheet's other pages, and runRestoreOption lets it ask which pages to restore. The
 * callbacks capture this panel, so they are set in CreateControls and replaced in the destructor.
 */
#include "modules/kq20/ui/backup_panel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/centre_on_owner.h"
#include "common/ui/control_binder.h"
#include "modules/framework/ui/property_sheet.h"

namespace kq20::ui {

using BackupDlg = kq20::CFileDlg;

// Works on its own copy of the options, so Cancel leaves the caller's untouched. Each table row
// ties a check box to a CRestoreOption member, and the one table serves both loading and reading
// back.
std::optional<CRestoreOption> RunRestoreOption(wxWindow* parent, CRestoreOption options) {
  wxDialog dialog(parent, 102, "Restore Option");
  auto* group = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Choose the page you want to restore");
  wxWindow* box = group->GetStaticBox();
  const struct {
    int id;
    const char* label;
    bool CRestoreOption::*value;
  } boxes[] = {
      {CRestoreOption::IDC_BASIC, "Basic {Modifying Network Setup may cause connection terminated!!)",
       &CRestoreOption::basic},
      {CRestoreOption::IDC_ALARM, "Alarm", &CRestoreOption::alarm},
      {CRestoreOption::IDC_IP_FILTER, "IP Filter", &CRestoreOption::ipFilter},
      {CRestoreOption::IDC_MONITOR, "Monitor", &CRestoreOption::monitor},
      {CRestoreOption::IDC_PERMISSION, "Permission and Stop Drive Condition",
       &CRestoreOption::permission},
  };
  for (const auto& b : boxes) {
    auto* check = new wxCheckBox(box, b.id, b.label);
    check->SetValue(options.*b.value);
    group->Add(check, 0, wxALL, 4);
  }
  // The permission box is created in either case and hidden here, before SetSizerAndFit, which
  // leaves no room for hidden items.
  dialog.FindWindow(CRestoreOption::IDC_PERMISSION)->Show(options.permissionShown);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 0, wxEXPAND | wxALL, 10);
  top->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  dialog.SetSizerAndFit(top);
  qrv::CentreOnOwner(dialog);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const qrv::ControlBinder controls(dialog);
  for (const auto& b : boxes) controls.GetCheck(b.id, options.*b.value);
  // A hidden box can still carry the tick it was loaded with; without this line the permission
  // page would be chosen unseen.
  if (!options.permissionShown) options.permission = false;
  return options;
}

CBackupPanel::CBackupPanel(wxWindow* parent, BackupDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_file(page), m_sheet(sheet) {}

CBackupPanel::~CBackupPanel() {
  // The page object may outlive the panel, so its callbacks must no longer capture it. The second
  // now hands the options back unchanged, which a caller sees as OK rather than Cancel.
  m_file.activateSiblings = [] {};
  m_file.runRestoreOption = [](CRestoreOption o) { return std::optional<CRestoreOption>(o); };
}

void CBackupPanel::CreateControls() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Configuration Backup/Restore");
  wxWindow* box = group->GetStaticBox();
  auto* rows = new wxFlexGridSizer(2, wxSize(12, 8));
  rows->Add(new wxStaticText(box, wxID_ANY, "Backup to File"), 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(new wxButton(box, BackupDlg::IDC_BACKUP, "...", wxDefaultPosition, wxSize(40, -1)));
  rows->Add(new wxStaticText(box, wxID_ANY, "Restore from File"), 0, wxALIGN_CENTER_VERTICAL);
  rows->Add(new wxButton(box, BackupDlg::IDC_RESTORE, "...", wxDefaultPosition, wxSize(40, -1)));
  group->Add(rows, 0, wxALL, 10);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 0, wxALL, 10);
  SetSizer(top);

  m_file.activateSiblings = [this] { ActivateSiblings(); };
  m_file.runRestoreOption = [this](CRestoreOption options) {
    return RunRestoreOption(this, options);
  };
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_file.OnBackup(); }, BackupDlg::IDC_BACKUP);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_file.OnRestore(); }, BackupDlg::IDC_RESTORE);
}

void CBackupPanel::ActivateSiblings() {
  wxNotebook* book = m_sheet.Notebook();
  if (!book) return;
  // Remembered before the walk moves the selection; it is -1 when no page is selected. With nine
  // pages the walk visits 1 to 7, twice, and skips 0 and 8.
  const int self = book->GetSelection();
  // Pages 1 to count - 2, as the sheet orders them: each takes the pending
  // store or restore in its activation; the last one is this page. A page
  // shown for the first time loads itself after its activation, so a second
  // round gives every page the pending store or restore once it exists.
  for (int round = 0; round < 2; ++round)
    for (int i = 1; i + 1 < static_cast<int>(book->GetPageCount()); ++i) book->SetSelection(i);
  if (self >= 0) book->SetSelection(self);
}

}  // namespace kq20::ui
