// The window of the "Mail" page: SMTP server, sender, port and login, the
// subjects' grid, the four event rows (device, first address, "~", the
// device letter, last address, each address with its up-down control) and
// the recipients' grid. The password edit is masked.
#pragma once

#include <vector>

#include "modules/framework/core/pages/mail_page.h"
#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/core/protocol/shared_names.h"

class wxTextCtrl;

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace fw::ui {

class CMailPanel : public SettingsPagePanel {
 public:
  CMailPanel(wxWindow* parent, fw::CMailDlg& page, PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  wxWindow* CreateLoginControls();
  wxWindow* CreateEventRows();
  void BindEventRow(int row);
  // Each control's id and the page's member behind it, read both ways: the
  // page's fields, and one event row's.
  std::vector<qrv::BoundValue> Values();
  std::vector<qrv::BoundValue> EventValues(int row);
  void TakeEventTexts(int row);
  void ShowEventRow(int row);
  wxTextCtrl* Edit(int id) const;

  fw::CMailDlg& m_mail;
  GridAdapter* m_subjects = nullptr;
  GridAdapter* m_recipients = nullptr;
};

}  // namespace fw::ui
