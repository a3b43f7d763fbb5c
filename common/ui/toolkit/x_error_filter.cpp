#include "common/ui/toolkit/x_error_filter.h"

#include <dlfcn.h>

#include "common/ui/toolkit/own_x_resources.h"
#include "common/ui/toolkit/x_error_filter_first.h"

namespace qrv::toolkit {
namespace {

using SetErrorHandlerFn = XErrorHandler (*)(XErrorHandler handler);

XErrorHandler g_previousHandler = nullptr;
XErrorLeftOut g_leftOut = nullptr;

// Xlib's own XSetErrorHandler, from Xlib's library: the program's, which
// goes before it in the order the symbols are found, is its own.
SetErrorHandlerFn XlibSetErrorHandler() {
  static const auto set = [] {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<SetErrorHandlerFn>(xlib ? dlsym(xlib, "XSetErrorHandler") : nullptr);
  }();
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

}  // namespace

void InstallXErrorFilter(XErrorLeftOut leftOut) {
  if (g_leftOut || !leftOut) return;
  const SetErrorHandlerFn set = XlibSetErrorHandler();
  if (!set) return;
  g_previousHandler = set(FilterErrors);
  g_leftOut = leftOut;
}

XErrorHandler SetErrorHandlerBehindFilter(XErrorHandler handler) {
  if (!g_leftOut) {
    const SetErrorHandlerFn set = XlibSetErrorHandler();
    return set ? set(handler) : nullptr;
  }
  const XErrorHandler before = g_previousHandler;
  g_previousHandler = handler;
  return before;
}

}  // namespace qrv::toolkit
