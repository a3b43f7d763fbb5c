// The window of the gateway's "Mail" page: the three alarm inputs with their
// trigger combos, the SMTP server and sender, and the framework's subject
// and recipient grids in their group boxes.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/core/mail_page.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace gw::ui {

class CMailPanel : public fw::ui::SettingsPagePanel {
 public:
  CMailPanel(wxWindow* parent, CMailDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  wxSizer* CreateAlarmControls();
  wxSizer* CreateServerControls();
  fw::ui::GridAdapter* CreateGrid(wxSizer* page, const char* title, int id, fw::GridModel& grid,
                                  int width, int rows);

  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();

  CMailDlg& m_mail;
  fw::ui::GridAdapter* m_subjects = nullptr;
  fw::ui::GridAdapter* m_recipients = nullptr;
};

}  // namespace gw::ui
