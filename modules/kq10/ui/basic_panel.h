// The window of KQ-10's "Basic" page: "Module Name", "Network Setup" with
// Refresh, and the Ethernet and RS-485 timer groups; the timer edits take
// digits only and are checked when they lose the focus.
#pragma once

#include "modules/framework/ui/network_fields_panel.h"
#include "modules/kq10/core/basic_page.h"

namespace kq10::ui {

class CBasicPanel : public fw::ui::NetworkFieldsPanel {
 public:
  CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  void BindHandlers();

  CBasicDlg& m_basic;
};

}  // namespace kq10::ui
