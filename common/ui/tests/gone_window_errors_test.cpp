// The filter of X errors about windows another client destroyed stays in
// force while GDK has an error trap pushed: GDK sets its own handler around
// each trap, and a late error of a request sent before the trap, about a
// window known gone, came back inside it to GDK's handler, which ended the
// process ("received an X Window System error", exit code 1). A walk of
// Quorvin met it after the main window was destroyed from outside.
#include "common/ui/gone_window_errors.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None and Bool as macros, which its names would meet.
#include <X11/Xlib.h>
#include <wx/frame.h>

#include <cstdlib>

#include "common/ui/toolkit/program_display.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// Run in a process of its own: GDK's handler ends the process it finds the
// error in.
void AnErrorAboutAGoneWindowComesBackInsideAToolkitTrap() {
  test::EnsureWxApp();
  InstallGoneWindowErrorFilter();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Gone", wxPoint(40, 40), wxSize(200, 100));
  frame->Show();
  test::Pump();
  const unsigned long xid = toolkit::XWindowOf(frame->GetHandle());
  Display* own = toolkit::ProgramXDisplay();
  if (!xid || !own) std::_Exit(3);

  // Another client destroys the window; the program knows it gone.
  Display* other = XOpenDisplay(nullptr);
  if (!other) std::_Exit(4);
  XDestroyWindow(other, xid);
  XSync(other, False);
  XCloseDisplay(other);
  NoteGoneWindow(xid);

  // A request on it before the program reads the destruction, then a trap
  // of GDK's own (as its pointer and property code pushes) inside which
  // the request's error comes back.
  XMapWindow(own, xid);
  {
    const toolkit::ErrorTrap trap;
    XSync(own, False);
  }
  std::_Exit(0);
}

TEST(GoneWindowErrors, AnErrorAboutAGoneWindowIsLeftOutInsideAToolkitErrorTrap) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AnErrorAboutAGoneWindowComesBackInsideAToolkitTrap(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qrv
