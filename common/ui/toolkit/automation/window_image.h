// Pictures of what X windows show, for the tests and the test script: read
// from the X server in the process (no program started per picture) and
// written as PNG files by GDK's image writer.
#pragma once

#include <string>

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// A rectangle in the screen's coordinates.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// What the program's top-level widget's own X window shows of area, the
// part of it on the screen; false when nothing could be written (no
// window, not shown, area outside it).
bool SaveWindowImage(GtkWidget* topLevel, const ScreenRect& area, const std::string& path);

// What the screen shows of area (a popup menu, which is no window of the
// program's wx windows), the part of it on the screen.
bool SaveScreenImage(const ScreenRect& area, const std::string& path);

// What another client's X window shows, the part of it on the screen, read
// through a connection of its own to the display; the mean brightness of the
// picture from 0 (black) to 1, or -1 when none was written (a window gone
// or not shown).
double SaveOtherClientWindowImage(unsigned long xid, const std::string& path);

}  // namespace qrv::toolkit
