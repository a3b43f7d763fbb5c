/*
 * Gives the framework's enable table window the captions and the two-line note of the Data
 * Exchange page.
 */
#include "modules/controller/ui/data_exchange_panel.h"

#include <string>

#include "modules/controller/core/family_profile.h"

namespace ctl {

namespace {
// The dialog's two notes, one under the other.
const std::string kDataExchangeNotes = std::string(fw::CDataExch1Dlg::kNote) + "\n" + kPlcRunningText;
}  // namespace

// The note is passed as a pointer into a namespace-level string, which outlives the panels made
// while the module is loaded.
CDataExch1Panel::CDataExch1Panel(wxWindow* parent, CDataExch1Dlg& page, fw::ui::PropertySheet& sheet)
    : EnableTablePanel(parent, page, sheet,
                       {.enable = "Enable Data Exchange",
                        .group = "Data Exchange Setup",
                        .note = kDataExchangeNotes.c_str()}) {}

}  // namespace ctl
