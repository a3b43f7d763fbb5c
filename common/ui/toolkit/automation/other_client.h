// Requests on the program's display from another X client: what a window
// manager or any other program on the display may do to the program's
// windows.
#pragma once

#include <string>

namespace qrv::toolkit {

// The X window destroyed by a client of its own, which waits until the
// server has done it; false when no display could be opened.
bool DestroyFromOtherClient(unsigned long xid);

// What the X window shows, the part of it on the screen, read by a client
// of its own and saved as a PNG file at path: the mean brightness of the
// picture from 0 (black) to 1, or -1 when none was written (a window gone
// or not shown).
double SaveOtherClientWindowImage(unsigned long xid, const std::string& path);

}  // namespace qrv::toolkit
