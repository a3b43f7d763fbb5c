// The window of KQ-50's "NTP" page: the time client, the time zone, and the
// daylight saving rule in its two groups.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/controller/core/ntp_page.h"

class wxChoice;

namespace ctl {

class CNTPPanel : public fw::ui::SettingsPagePanel {
 public:
  CNTPPanel(wxWindow* parent, CNTPDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Every control and the page's value it shows.
  std::vector<qrv::BoundValue> Values();
  // A day list holding "1" to the given count.
  void FillDays(int id, int days);

  CNTPDlg& m_ntp;
};

}  // namespace ctl
