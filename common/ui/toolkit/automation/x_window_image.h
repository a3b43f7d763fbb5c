// What an X window shows, read from the X server and written as a PNG file
// by GDK's image writer: the one reader behind the program's pictures of its
// own windows and another client's pictures of them.
#pragma once

#include <string>

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// A rectangle in the screen's coordinates.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Reads the part of area that lies in the window and on the screen (a
// window covered by another shows that one) and writes it at path: the mean
// brightness of what was written from 0 (black) to 1, -1 when nothing was
// (the window not shown, area outside it). Errors of the requests are the
// caller's to keep away: the window may be gone.
double WriteXWindowImage(_XDisplay* display, unsigned long window, const ScreenRect& area, const std::string& path);

}  // namespace qrv::toolkit
