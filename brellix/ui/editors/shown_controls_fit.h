// A window whose controls were shown or hidden after it was sized.
#pragma once

#include <wx/window.h>

namespace blxui {

// Takes the size the window's sizer needs now and lays it out: a row that
// a choice shows makes the window grow instead of squeezing its other rows
// (its OK and Cancel) to nothing, and one it hides lets it shrink again.
void FitToShownControls(wxWindow& window);

}  // namespace blxui
