// The window of the gateway's "Basic" page: the network group with the
// IPv6 row of firmware 1.55, and the serial group (Master Configuration,
// COM Protocol Setup, line format, station with its up-down, timers). It
// moves values, forwards each change and applies the page's states; the
// page closes the sheet or focuses a refused edit through it.
#pragma once

#include <vector>

#include "modules/framework/core/pages/security_page.h"
#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/core/basic_page.h"

namespace gw::ui {

class CBasicPanel : public fw::ui::SettingsPagePanel, public fw::SecuritySheet {
 public:
  CBasicPanel(wxWindow* parent, gw::CBasicDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

  void CloseSheet() override;
  void QuerySiblings() override;
  void FocusControl(int controlId) override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Every control and the page's value it shows.
  std::vector<qrv::BoundValue> Values();
  void BindHandlers();
  // A combo or check box: the controls' values in, the handler, states out.
  void Switched(void (gw::CBasicDlg::*handler)());

  gw::CBasicDlg& m_basic;
  fw::ui::PropertySheet& m_sheet;
};

}  // namespace gw::ui
