// The windows of KQ-10's "Gateway" page: the tab control 2200 with the
// "COM Setup", "Bit Device" and "Word Device" tabs.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq10/core/gateway_page.h"

namespace kq10::ui {

class CComSetupPanel : public fw::ui::SettingsPagePanel {
 public:
  CComSetupPanel(wxWindow* parent, CComSetupDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();

  CComSetupDlg& m_com;
};

class CGatewayPanel : public fw::ui::SettingsPagePanel {
 public:
  CGatewayPanel(wxWindow* parent, CGatewayDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 private:
  CGatewayDlg& m_gateway;
  fw::ui::PropertySheet& m_sheet;
};

}  // namespace kq10::ui
