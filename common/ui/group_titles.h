// Group boxes as wide as their titles. The toolkit sizes a group box by its
// contents, and a title longer than them is cut at both ends ("onfiguration
// Backup/Restor"); this gives every group box of a window's sizers room for
// its whole title.
#pragma once

#include <wx/sizer.h>

namespace qrv::ui {

void KeepGroupTitlesWhole(wxSizer& sizer);

}  // namespace qrv::ui
