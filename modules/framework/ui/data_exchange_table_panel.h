// The window of the "Data Exchange" table page: enable box, enable
// condition, the grid in its group, Import and Export, and the fixed note.
#pragma once

#include "modules/framework/core/pages/data_exchange_table_page.h"
#include "modules/framework/ui/enable_table_panel.h"

namespace fw::ui {

class CDataExch1Panel : public EnableTablePanel<fw::CDataExch1Dlg> {
 public:
  CDataExch1Panel(wxWindow* parent, fw::CDataExch1Dlg& page, PropertySheet& sheet);
};

}  // namespace fw::ui
