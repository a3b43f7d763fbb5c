// The window of the "MELSEC Protocol" page: enable box, enable condition,
// the mapping table in its group, Import and Export.
#pragma once

#include "modules/framework/ui/enable_table_panel.h"
#include "modules/kq40/core/melsec_page.h"

namespace kq40 {

class CDataExch2Panel : public fw::ui::EnableTablePanel<CDataExch2Dlg> {
 public:
  CDataExch2Panel(wxWindow* parent, CDataExch2Dlg& page, fw::ui::PropertySheet& sheet);
};

}  // namespace kq40
