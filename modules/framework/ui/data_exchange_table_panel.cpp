/*
 * Supplies the texts of the shared table panel; the other options keep their defaults, so both
 * file buttons are made.
 */
#include "modules/framework/ui/data_exchange_table_panel.h"

namespace fw::ui {

CDataExch1Panel::CDataExch1Panel(wxWindow* parent, fw::CDataExch1Dlg& page, PropertySheet& sheet)
    : EnableTablePanel(parent, page, sheet,
                       {.enable = "Enable Data Exchange",
                        .group = "Data Exchange Setup",
                        .note = fw::CDataExch1Dlg::kNote}) {}

}  // namespace fw::ui
