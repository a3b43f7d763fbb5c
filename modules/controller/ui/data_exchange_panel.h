// The window of the family's "Data Exchange" page: the framework's enable
// table window over the family's page.
#pragma once

#include "modules/framework/ui/enable_table_panel.h"
#include "modules/controller/core/family_page_variants.h"

namespace ctl {

class CDataExch1Panel : public fw::ui::EnableTablePanel<CDataExch1Dlg> {
 public:
  CDataExch1Panel(wxWindow* parent, CDataExch1Dlg& page, fw::ui::PropertySheet& sheet);
};

}  // namespace ctl
