// A field's check on leaving it. A field is checked when the user moves on
// within its window; a box that window opens above it (the refusal of OK,
// pressed by Return while the field kept the focus) takes the focus for a
// moment only, and checking the field then would tell the same refusal
// twice, the second box over the first. Nor is a field checked when its
// window closes: Escape, Cancel or the close button leave the window
// without a word on what its fields hold.
#pragma once

#include <wx/window.h>

#include <functional>

namespace qrv {

// Binds check to field's loss of the focus, run only when the user moved
// on within the field's window, and not as that window closes. The focus
// change goes on as usual.
void BindLeaveCheck(wxWindow& field, std::function<void()> check);

}  // namespace qrv
