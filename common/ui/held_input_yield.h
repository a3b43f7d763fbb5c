// Serving the windows while the window's own thread waits on a device and no
// progress window is up (a sheet's read, a dialog's reads before it shows):
// the windows repaint, timers tick, queued work runs and a close asked is
// heard (and done once the work has returned), while keys and clicks wait
// until the work is done, as they would behind a blocked window, and are
// then taken in their order.
#pragma once

namespace qrv {

// One turn of serving; returns at once when no event loop runs or when
// called off the window's thread.
void ServeWindowsHoldingInput();

}  // namespace qrv
