// Work that serves the windows while it waits (a progress window's pump, a
// device's wait) is on the window thread's stack, under whatever handler
// runs now. A window or document that work belongs to must not go before it
// returns: closing a module window or replacing the open project there
// deletes the view and document the work goes back to.
#pragma once

namespace qrv {

// A yield runs on the stack, in the event loop active now or in the main
// loop under a modal loop opened from inside it.
bool WorkOnStack();

}  // namespace qrv
