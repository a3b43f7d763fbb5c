/*
 * Saves pictures of a program window or of the root window by handing the X window to
 * WriteXWindowImage with an ErrorTrap in place until the writing is over.
 */
#include "common/ui/toolkit/automation/window_image.h"

#include <X11/Xlib.h>

#include "common/ui/toolkit/program_display.h"

namespace qrv::toolkit {

bool SaveWindowImage(GtkWidget* topLevel, const ScreenRect& area, const std::string& path) {
  Display* display = ProgramXDisplay();
  const unsigned long window = XWindowOf(topLevel);
  if (!display || !window) return false;
  const ErrorTrap trap(topLevel);
  // A mean of 0 is a wholly black picture that was saved; only a negative one is a failure.
  return WriteXWindowImage(display, window, area, path) >= 0;
}

bool SaveScreenImage(const ScreenRect& area, const std::string& path) {
  Display* display = ProgramXDisplay();
  if (!display) return false;
  const ErrorTrap trap;
  return WriteXWindowImage(display, DefaultRootWindow(display), area, path) >= 0;
}

}  // namespace qrv::toolkit
