// The window of KQ-20's "Basic": "Device Name", the network setup with
// Refresh, the keep-alive time (digits only, checked on leaving it) and the
// "Exception" group that only cards of firmware 1.03 to 1.06 show.
#pragma once

#include <vector>

#include "modules/framework/ui/network_fields_panel.h"
#include "modules/kq20/core/basic_page.h"

namespace kq20::ui {

class CBasicPanel : public fw::ui::NetworkFieldsPanel {
 public:
  CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  void BindHandlers();
  // The controls after the network fields and the page's members behind
  // them, read both ways.
  std::vector<qrv::BoundValue> Values();

  CBasicDlg& m_basic;
};

}  // namespace kq20::ui
