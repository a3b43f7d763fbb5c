// The filter of X errors about windows another client destroyed stays in
// force while GDK has an error trap pushed: GDK sets its own handler around
// each trap, and a late error of a request sent before the trap, about a
// window known gone, came back inside it to GDK's handler, which ended the
// process ("received an X Window System error", exit code 1). A walk of
// Quorvin met it after the main window was destroyed from outside.
#include "common/ui/gone_window_errors.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdlib>

#include "common/ui/toolkit_symbols.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

using DisplayFn = void* (*)();
using XDisplayFn = Display* (*)(void* display);
using WidgetWindowFn = void* (*)(void* widget);
using XidFn = unsigned long (*)(void* window);
using TrapFn = void (*)(void* display);
// Xlib's calls, taken as the filter takes them (the tests link no Xlib).
using OpenFn = Display* (*)(const char* name);
using CloseFn = int (*)(Display* display);
using WindowCallFn = int (*)(Display* display, unsigned long window);
using SyncFn = int (*)(Display* display, int discard);

// The X window of a shown frame.
unsigned long XidOf(wxFrame& frame) {
  const auto window = toolkit::Find<WidgetWindowFn>("gtk_widget_get_window");
  const auto xid = toolkit::Find<XidFn>("gdk_x11_window_get_xid");
  return window && xid ? xid(window(frame.GetHandle())) : 0;
}

// Run in a process of its own: GDK's handler ends the process it finds the
// error in.
void AnErrorAboutAGoneWindowComesBackInsideAToolkitTrap() {
  test::EnsureWxApp();
  InstallGoneWindowErrorFilter();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Gone", wxPoint(40, 40), wxSize(200, 100));
  frame->Show();
  test::Pump();
  const unsigned long xid = XidOf(*frame);
  const auto gdkDisplay = toolkit::Find<DisplayFn>("gdk_display_get_default");
  const auto xdisplay = toolkit::Find<XDisplayFn>("gdk_x11_display_get_xdisplay");
  const auto trapPush = toolkit::Find<TrapFn>("gdk_x11_display_error_trap_push");
  const auto trapPop = toolkit::Find<TrapFn>("gdk_x11_display_error_trap_pop_ignored");
  const auto open = toolkit::Find<OpenFn>("XOpenDisplay");
  const auto close = toolkit::Find<CloseFn>("XCloseDisplay");
  const auto destroy = toolkit::Find<WindowCallFn>("XDestroyWindow");
  const auto map = toolkit::Find<WindowCallFn>("XMapWindow");
  const auto sync = toolkit::Find<SyncFn>("XSync");
  if (!xid || !gdkDisplay || !xdisplay || !trapPush || !trapPop || !open || !close || !destroy || !map || !sync)
    std::_Exit(3);
  void* display = gdkDisplay();
  Display* own = xdisplay(display);

  // Another client destroys the window; the program knows it gone.
  Display* other = open(nullptr);
  if (!other) std::_Exit(4);
  destroy(other, xid);
  sync(other, False);
  close(other);
  NoteGoneWindow(xid);

  // A request on it before the program reads the destruction, then a trap
  // of GDK's own (as its pointer and property code pushes) inside which
  // the request's error comes back.
  map(own, xid);
  trapPush(display);
  sync(own, False);
  trapPop(display);
  std::_Exit(0);
}

TEST(GoneWindowErrors, AnErrorAboutAGoneWindowIsLeftOutInsideAToolkitErrorTrap) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AnErrorAboutAGoneWindowComesBackInsideAToolkitTrap(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qrv
