// The window of KQ-70's "Data Exchange" page: the framework's enable table
// window without Import and Export, with the synchronization note only.
#pragma once

#include "modules/framework/ui/enable_table_panel.h"
#include "modules/controller/kq70/core/kq70_pages.h"

namespace kq70 {

class CDataExch1Panel : public fw::ui::EnableTablePanel<CDataExch1Dlg> {
 public:
  CDataExch1Panel(wxWindow* parent, CDataExch1Dlg& page, fw::ui::PropertySheet& sheet)
      : EnableTablePanel(parent, page, sheet,
                         {.enable = "Enable Data Exchange",
                          .group = "Data Exchange Setup",
                          .note = fw::CDataExch1Dlg::kNote,
                          .fileButtons = false}) {}
};

}  // namespace kq70
