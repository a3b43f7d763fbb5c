#include "common/ui/gone_window_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

#include "common/core/app/gone_window_policy.h"
#include "common/ui/toolkit_symbols.h"

namespace qrv {
namespace {

using SetErrorHandlerFn = XErrorHandler (*)(XErrorHandler handler);
using LookupDisplayFn = void* (*)(Display* display);
using LookupWindowFn = void* (*)(void* display, unsigned long xid);
using WindowTypeFn = int (*)(void* window);
using DefaultDisplayFn = void* (*)();
using GetTypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using XDisplayFn = Display* (*)(void* display);
using SyncFn = int (*)(Display* display, int discard);

constexpr int kForeignWindow = 4;  // GDK_WINDOW_FOREIGN: another client's window GDK tracks

XErrorHandler g_previousHandler = nullptr;

GoneWindowPolicy& Policy() {
  static GoneWindowPolicy policy;
  return policy;
}

// A window of the program's own that GDK still counts as there: the server
// refusing a request on it means another client destroyed it and the
// program has not yet handled that (the event is still queued). A pure
// lookup in GDK's table, no request: allowed in an error handler.
bool OwnWindowGDKStillLists(Display* display, unsigned long xid) {
  static const auto lookupDisplay = toolkit::Find<LookupDisplayFn>("gdk_x11_lookup_xdisplay");
  static const auto lookupWindow = toolkit::Find<LookupWindowFn>("gdk_x11_window_lookup_for_display");
  static const auto windowType = toolkit::Find<WindowTypeFn>("gdk_window_get_window_type");
  if (!display || !lookupDisplay || !lookupWindow || !windowType) return false;
  void* gdkDisplay = lookupDisplay(display);
  void* window = gdkDisplay ? lookupWindow(gdkDisplay, xid) : nullptr;
  return window && windowType(window) != kForeignWindow;
}

bool LeaveOut(Display* display, const XErrorEvent& error) {
  XErrorFacts facts;
  facts.errorCode = error.error_code;
  facts.requestCode = error.request_code;
  facts.resource = error.resourceid;
  if (error.error_code == BadWindow || error.error_code == BadDrawable)
    facts.ownWindowStillListed = OwnWindowGDKStillLists(display, error.resourceid);
  switch (Policy().Judge(facts)) {
    case GoneWindowPolicy::Verdict::GoneWindow:
      std::fprintf(stderr, "X request %d on the gone window 0x%lx left out\n", error.request_code, error.resourceid);
      return true;
    case GoneWindowPolicy::Verdict::Echo:
      std::fprintf(stderr, "X request %d on 0x%lx, made on a gone window, left out\n", error.request_code,
                   error.resourceid);
      return true;
    case GoneWindowPolicy::Verdict::Report: break;
  }
  return false;
}

int FilterErrors(Display* display, XErrorEvent* error) {
  if (LeaveOut(display, *error)) return 0;
  return g_previousHandler ? g_previousHandler(display, error) : 0;
}

// The program's X display; nullptr before GDK opened one, or not on X.
Display* ProgramDisplay() {
  static const auto defaultDisplay = toolkit::Find<DefaultDisplayFn>("gdk_display_get_default");
  static const auto x11Type = toolkit::Find<GetTypeFn>("gdk_x11_display_get_type");
  static const auto isA = toolkit::Find<IsAFn>("g_type_check_instance_is_a");
  static const auto xdisplay = toolkit::Find<XDisplayFn>("gdk_x11_display_get_xdisplay");
  if (!defaultDisplay || !x11Type || !isA || !xdisplay) return nullptr;
  void* display = defaultDisplay();
  return display && isA(display, x11Type()) ? xdisplay(display) : nullptr;
}

}  // namespace

void InstallGoneWindowErrorFilter() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (auto set = toolkit::Find<SetErrorHandlerFn>("XSetErrorHandler")) g_previousHandler = set(FilterErrors);
}

void NoteGoneWindow(unsigned long xid) { Policy().NoteGone(xid); }

void SettleGoneWindows() {
  if (!Policy().Handling()) return;
  static const auto sync = toolkit::Find<SyncFn>("XSync");
  if (Display* display = ProgramDisplay(); display && sync) sync(display, False);
  Policy().Settle();
}

}  // namespace qrv
