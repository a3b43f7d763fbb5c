#include "common/ui/toolkit/x_error_filter.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include "common/ui/toolkit/own_x_resources.h"

namespace qrv::toolkit {
namespace {

using SetErrorHandlerFn = XErrorHandler (*)(XErrorHandler handler);

XErrorHandler g_previousHandler = nullptr;
XErrorLeftOut g_leftOut = nullptr;

// Xlib's own XSetErrorHandler, behind the one this file defines below.
SetErrorHandlerFn XlibSetErrorHandler() {
  static const auto set = reinterpret_cast<SetErrorHandlerFn>(dlsym(RTLD_NEXT, "XSetErrorHandler"));
  return set;
}

XErrorFacts FactsOf(Display* display, const XErrorEvent& error) {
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
  return facts;
}

int FilterErrors(Display* display, XErrorEvent* error) {
  if (g_leftOut(FactsOf(display, *error))) return 0;
  return g_previousHandler ? g_previousHandler(display, error) : 0;
}

XErrorHandler SetHandlerBehindFilter(XErrorHandler handler) {
  if (!g_leftOut) {
    const SetErrorHandlerFn set = XlibSetErrorHandler();
    return set ? set(handler) : nullptr;
  }
  const XErrorHandler before = g_previousHandler;
  g_previousHandler = handler;
  return before;
}

}  // namespace

void InstallXErrorFilter(XErrorLeftOut leftOut) {
  if (g_leftOut || !leftOut) return;
  const SetErrorHandlerFn set = XlibSetErrorHandler();
  if (!set) return;
  g_previousHandler = set(FilterErrors);
  g_leftOut = leftOut;
}

}  // namespace qrv::toolkit

// GDK sets its own handler around each of its error traps and puts the one
// before back afterwards. With the filter out for the trap's while, a late
// error of an earlier request on a gone window that came back inside the
// trap reached GDK's handler, which ends the process. So once the filter is
// in, a handler anyone sets goes behind it: the filter stays first and hands
// on what it does not leave out (also what a trap then takes).
XErrorHandler XSetErrorHandler(XErrorHandler handler) { return qrv::toolkit::SetHandlerBehindFilter(handler); }
