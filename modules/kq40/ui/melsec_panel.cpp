#include "modules/kq40/ui/melsec_panel.h"

namespace kq40 {

// The condition's list may show no selection (-1), and the page keeps it so.
CDataExch2Panel::CDataExch2Panel(wxWindow* parent, CDataExch2Dlg& page,
                                 fw::ui::PropertySheet& sheet)
    : EnableTablePanel(parent, page, sheet,
                       {.enable = "Enable MELSEC Protocol",
                        .group = "Mapping Table",
                        .conditionMayBeNone = true}) {}

}  // namespace kq40
