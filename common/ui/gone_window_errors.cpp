#include "common/ui/gone_window_errors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <set>

#include "common/core/app/gone_window_policy.h"
#include "common/ui/own_x_resources.h"
#include "common/ui/toolkit_symbols.h"

namespace qrv {
namespace {

using SetErrorHandlerFn = XErrorHandler (*)(XErrorHandler handler);
using DefaultDisplayFn = void* (*)();
using GetTypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using XDisplayFn = Display* (*)(void* display);
using SyncFn = int (*)(Display* display, int discard);
using WindowTestFn = int (*)(void* window);

XErrorHandler g_previousHandler = nullptr;
bool g_filterInstalled = false;

// Xlib's own XSetErrorHandler (this file sets the process's, below).
SetErrorHandlerFn XlibSetErrorHandler() {
  static const auto set = reinterpret_cast<SetErrorHandlerFn>(dlsym(RTLD_NEXT, "XSetErrorHandler"));
  return set;
}

GoneWindowPolicy& Policy() {
  static GoneWindowPolicy policy;
  return policy;
}

// GDK still holds the window as there: its loss, if any, is not handled yet.
bool GdkStillHolds(Display* display, unsigned long xid) {
  static const auto destroyed = toolkit::Find<WindowTestFn>("gdk_window_is_destroyed");
  void* window = OwnGdkWindow(display, xid);
  return window && destroyed && !destroyed(window);
}

bool LeaveOut(Display* display, const XErrorEvent& error) {
  XErrorFacts facts;
  facts.errorCode = error.error_code;
  facts.requestCode = error.request_code;
  facts.resource = error.resourceid;
  facts.ownResource = OwnResourceId(display, error.resourceid);
  if (error.error_code == BadWindow || error.error_code == BadDrawable)
    // A window of the program's own that GDK still lists: the server
    // refusing a request on it means another client destroyed it and the
    // program has not yet handled that (the event is still queued).
    facts.ownWindowStillListed = OwnGdkWindow(display, error.resourceid) != nullptr;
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

XErrorHandler SetHandlerBehindFilter(XErrorHandler handler) {
  if (!g_filterInstalled) {
    const SetErrorHandlerFn set = XlibSetErrorHandler();
    return set ? set(handler) : nullptr;
  }
  const XErrorHandler before = g_previousHandler;
  g_previousHandler = handler;
  return before;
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
  if (g_filterInstalled) return;
  const SetErrorHandlerFn set = XlibSetErrorHandler();
  if (!set) return;
  g_previousHandler = set(FilterErrors);
  g_filterInstalled = true;
}

void NoteGoneWindow(unsigned long xid) { Policy().NoteGone(xid); }

bool FoundGone(unsigned long xid) { return Policy().Unsettled().count(xid) != 0; }

void NoteDestroyedWindow(unsigned long xid) { Policy().NoteDestroyed(xid); }

void SettleGoneWindows() {
  if (!Policy().Handling()) return;
  static const auto sync = toolkit::Find<SyncFn>("XSync");
  Display* display = ProgramDisplay();
  if (display && sync) sync(display, False);
  const std::set<unsigned long> unsettled = Policy().Unsettled();
  for (unsigned long xid : unsettled) {
    if (!display || !GdkStillHolds(display, xid)) Policy().Settle(xid);
  }
}

}  // namespace qrv

// GDK sets its own handler around each of its error traps and puts the one
// before back afterwards. With the filter out for the trap's while, a late
// error of an earlier request on a gone window that came back inside the
// trap reached GDK's handler, which ends the process. So once the filter is
// in, a handler anyone sets goes behind it: the filter stays first and hands
// on what it does not leave out (also what a trap then takes). The programs
// export their symbols, so GDK's calls come here.
XErrorHandler XSetErrorHandler(XErrorHandler handler) { return qrv::SetHandlerBehindFilter(handler); }
