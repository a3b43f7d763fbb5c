// Work that serves the windows while it waits (a progress window's pump, a
// device's wait) is on the window thread's stack, under whatever handler
// runs now. A window or document that work belongs to must not go before it
// returns: closing a module window or replacing the open project there
// deletes the view and document the work goes back to.
// The count is the process's (libQrvWindowState.so): a module's progress
// window serves the windows, and the host asks.
#pragma once

namespace qrv {

// While it lives, the program's own work serves the windows from inside
// itself. Yields of no such work (a test's own turn for the input it sent)
// hold nothing back.
class __attribute__((visibility("default"))) WorkServesWindows {
 public:
  WorkServesWindows();
  ~WorkServesWindows();
  WorkServesWindows(const WorkServesWindows&) = delete;
  WorkServesWindows& operator=(const WorkServesWindows&) = delete;
};

// Some work of the program serves the windows from the stack now, in the
// event loop active now or under a modal loop opened from inside it.
__attribute__((visibility("default"))) bool WorkOnStack();

}  // namespace qrv
