// A window whose deletion has begun or is scheduled (a top-level window's
// Destroy only schedules it: it is still shown and takes clicks meanwhile):
// it asks nothing more of the user, neither a menu nor a field's check.
#pragma once

class wxWindow;

namespace qrv {

// The window, or a window it lies in, is being deleted or waits to be.
bool WindowOnItsWayOut(const wxWindow& window);

}  // namespace qrv
