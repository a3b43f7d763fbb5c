// The program's X display as GDK opened it, and the ids on it of the
// windows GDK holds.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// The program's Xlib display; nullptr before GDK opened one, or not on X.
_XDisplay* ProgramXDisplay();

// A round trip to the program's display: every error of the requests sent
// so far has come back. False when the program has no X display.
bool SyncWithDisplay();

// The X window of a realized widget's GDK window; 0 without one, or not on X.
unsigned long XWindowOf(GtkWidget* widget);

// GDK still holds the window of the program's display as there: its loss,
// if any, is not handled yet.
bool ToolkitStillHolds(unsigned long xid);

// While it lives, errors of the requests made on the widget's display are
// left out (GDK's error trap, popped ignoring them).
class ErrorTrap {
 public:
  explicit ErrorTrap(GtkWidget* widget);
  ErrorTrap();  // on the program's default display
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  void* m_display;
};

}  // namespace qrv::toolkit
