// The window of KQ-80's "Basic" page: the family's, its keep-alive group
// named "Time Setting" and no run-state note (a drive has none).
#pragma once

#include "modules/controller/ui/basic_panel.h"

namespace kq80 {

class CBasicPanel : public kq50::CBasicPanel {
 public:
  CBasicPanel(wxWindow* parent, kq50::CBasicDlg& page, fw::ui::PropertySheet& sheet)
      : kq50::CBasicPanel(parent, page, sheet, "Time Setting", false) {}
};

}  // namespace kq80
