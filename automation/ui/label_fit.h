// Whether the fixed texts of a window show whole: every label, check box,
// option and button that is on the screen is as large as its text asks and
// lies inside the windows that hold it (a page, a group, the dialog), so
// that no word is cut at an edge.
#pragma once

#include <wx/window.h>

#include <string>
#include <vector>

namespace qrv {

// "<text>|narrow" for a control smaller than its text, "<text>|cut" for one
// that reaches past a window holding it; empty when every text shows whole.
// Windows not shown (another tab's page) are not looked at.
std::vector<std::string> UnfitLabels(wxWindow& top);

}  // namespace qrv
