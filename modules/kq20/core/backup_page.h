// KQ-20's "Back up and Restore": the card's settings as the pages hold them
// into a .dcf file, and such a file back into the card's record, where the
// pages show the restored values and Apply writes them. The "Restore
// Option" dialog chooses the pages a restore takes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/kq20/core/kq20_document_core.h"

namespace kq20 {

// The boxes of the "Restore Option" dialog (102).
struct CRestoreOption {
  enum ControlId : int { IDC_BASIC = 1460, IDC_ALARM = 1461, IDC_MONITOR = 1462,
                         IDC_IP_FILTER = 1463, IDC_PERMISSION = 1464 };
  bool permissionAllowed = true;
  bool basic = false, alarm = false, ipFilter = false, monitor = false, permission = false;
  bool permissionShown = false;
  // Basic, Alarm, IP Filter and Monitor checked; Permission shown and
  // checked only where the card has it.
  void OnInitDialog();
};

class CFileDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 174;
  enum ControlId : int { IDC_BACKUP = 1091, IDC_RESTORE = 1092 };

  CFileDlg();

  void OnBackup();
  void OnRestore();
  bool BackupToFile();
  bool RestoreFromFile();

  // Runs the dialog modally; nullopt when it is cancelled.
  std::function<std::optional<CRestoreOption>(CRestoreOption)> runRestoreOption =
      [](CRestoreOption options) { return std::optional<CRestoreOption>(options); };
  // Activates every other page of the sheet in turn (a page the operation
  // touches is created, so Apply reaches it) and comes back to this one.
  std::function<void()> activateSiblings = [] {};

  // Whether the card's firmware has the Permission page's block.
  bool PermissionAllowed() const;

 private:
  CKQ20DocCore* Doc() const { return dynamic_cast<CKQ20DocCore*>(Document()); }
  void Say(int id);
};

}  // namespace kq20
