// Texts of the main frame's status panes 2 (link) and 3 (controller).
#pragma once

#include <string>

#include "brellix/core/records.h"

namespace blx {
class ModuleCatalogue;
}

namespace blx::shell {

// "7, Even, 1" ... "8, None, 2" for codes 0-11, "X, X, X" otherwise.
std::string SerialFormatText(int code);
// Pane 2: the Kesto family's link from the link words; the main frame's
// link text for the Orunel and Ilkara families; empty otherwise.
std::string LinkPaneText(const CommParam& comm, const std::string& linkText);
// Pane 3: the Kesto model name or the name of the project's family (series).
std::string ControllerPaneText(int series, int kestoModelCode, const ModuleCatalogue& catalogue);

}  // namespace blx::shell
