// The window of KQ-20's "Permission and Stop Drive Condition": the write
// permission with the major master's address, when and on which lost
// connections the card stops the drive, and the two timeouts (digits only,
// checked on leaving them). The "Ethernet cable unplugged" box stays hidden.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq20/core/permission_page.h"

namespace kq20::ui {

class CPermissionPanel : public fw::ui::SettingsPagePanel {
 public:
  CPermissionPanel(wxWindow* parent, CCommunctionParameterSettingDialog& page,
                   fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  void BindHandlers();
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();

  CCommunctionParameterSettingDialog& m_permission;
};

}  // namespace kq20::ui
