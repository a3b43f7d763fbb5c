// The window of KQ-20's "Back up and Restore": two "..." buttons in the
// group "Configuration Backup/Restore", and the "Restore Option" dialog.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq20/core/backup_page.h"

namespace kq20::ui {

class CBackupPanel : public fw::ui::SettingsPagePanel {
 public:
  CBackupPanel(wxWindow* parent, CFileDlg& page, fw::ui::PropertySheet& sheet);
  ~CBackupPanel() override;
  void CreateControls() override;

 private:
  // Every other page activated in turn, then this one again.
  void ActivateSiblings();

  CFileDlg& m_file;
  fw::ui::PropertySheet& m_sheet;
};

// "Restore Option" (dialog 102), run modally; nullopt on Cancel.
std::optional<CRestoreOption> RunRestoreOption(wxWindow* parent, CRestoreOption options);

}  // namespace kq20::ui
