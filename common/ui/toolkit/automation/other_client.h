// Requests on the program's display from another X client: what a window
// manager or any other program on the display may do to the program's
// windows.
#pragma once

namespace qrv::toolkit {

// The X window destroyed by a client of its own, which waits until the
// server has done it; false when no display could be opened.
bool DestroyFromOtherClient(unsigned long xid);

}  // namespace qrv::toolkit
