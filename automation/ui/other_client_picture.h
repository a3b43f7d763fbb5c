// A picture of another program's window, as a second client on the display
// takes it (the tests that start a program and look at its windows): the
// toolkit room's reader, which links with qrv_ui_toolkit_automation alone.
#pragma once

#include <string>

#include "common/ui/toolkit/automation/other_client.h"

namespace qrv {

// What the X window (its id) shows, saved as a PNG file at path: the mean
// brightness of the picture from 0 (black) to 1, or -1 when none could be
// written.
inline double SaveOtherClientWindowPicture(unsigned long xid, const std::string& path) {
  return toolkit::SaveOtherClientWindowImage(xid, path);
}

}  // namespace qrv
