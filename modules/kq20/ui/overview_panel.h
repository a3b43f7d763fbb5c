// The window of KQ-20's "Overview": the drive and the card, read-only.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq20/core/overview_page.h"

namespace kq20::ui {

class COverViewPanel : public fw::ui::SettingsPagePanel {
 public:
  COverViewPanel(wxWindow* parent, COverViewDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  COverViewDlg& m_overview;
};

}  // namespace kq20::ui
