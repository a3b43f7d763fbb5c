// Whether a field's check on leaving it should run. A field is checked when
// the user moves on within its window; a box that window opens above it (the
// refusal of OK, pressed by Return while the field kept the focus) takes the
// focus for a moment only, and checking the field then would tell the same
// refusal twice, the second box over the first.
#pragma once

#include <wx/window.h>

namespace qrv {

// Call from the field's kill-focus handler, before the check.
bool LeftWithinItsWindow(wxWindow& field);

// Starts following the modal loops, so that a box's loop is known when it
// takes the focus (the programs follow them from their start).
void FollowFieldWindows();

}  // namespace qrv
