// The window of KQ-20's "Alarm": the SMTP server and, under "Recipient
// E-mail Address", the sixteen alarm rows of MyCug1.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq20/core/alarm_page.h"

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace kq20::ui {

class CAlarmPanel : public fw::ui::SettingsPagePanel {
 public:
  CAlarmPanel(wxWindow* parent, CMailDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  CMailDlg& m_alarm;
  qrv::grid::GridAdapter* m_grid = nullptr;
};

}  // namespace kq20::ui
