// Pictures of the program's own windows, for the tests and the test script:
// read from the X server in the process (no program started per picture) and
// written as PNG files by GDK's image writer.
#pragma once

#include <string>

#include "common/ui/toolkit/automation/x_window_image.h"
#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// What the program's top-level widget's own X window shows of area, the
// part of it on the screen; false when nothing could be written (no
// window, not shown, area outside it).
bool SaveWindowImage(GtkWidget* topLevel, const ScreenRect& area, const std::string& path);

// What the screen shows of area (a popup menu, which is no window of the
// program's wx windows), the part of it on the screen.
bool SaveScreenImage(const ScreenRect& area, const std::string& path);

}  // namespace qrv::toolkit
