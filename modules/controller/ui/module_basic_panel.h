// The window of the "Basic" page of the family's Ethernet modules (KQ-70,
// KQ-80): the family's, its keep-alive group named "Time Setting" and no
// run-state note (they have none).
#pragma once

#include "modules/controller/ui/basic_panel.h"

namespace ctl {

class CModuleBasicPanel : public CBasicPanel {
 public:
  CModuleBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet)
      : CBasicPanel(parent, page, sheet, "Time Setting", false) {}
};

}  // namespace ctl
