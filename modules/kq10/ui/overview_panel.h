// The window of KQ-10's "Overview" page: "Device Overview" and
// "Right-side Module Information", read-only, the point counts in a
// coloured label.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq10/core/overview_page.h"

namespace kq10::ui {

class COverViewPanel : public fw::ui::SettingsPagePanel {
 public:
  COverViewPanel(wxWindow* parent, COverViewDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  COverViewDlg& m_overview;
};

}  // namespace kq10::ui
