/*
 * Tells this program's X windows and ids from other clients', by GDK's window table or by the
 * connection's id range alone.
 */
#include "common/ui/own_x_resources.h"

// Xlib's own view of the display, for the connection's id range.
#include <X11/Xlibint.h>

#include "common/ui/toolkit_symbols.h"

namespace qrv {
namespace {

using LookupDisplayFn = void* (*)(void* xdisplay);
using LookupWindowFn = void* (*)(void* display, unsigned long xid);
using WindowTypeFn = int (*)(void* window);

constexpr int kForeignWindow = 4;  // GDK_WINDOW_FOREIGN: another client's window GDK tracks

}  // namespace

void* OwnGdkWindow(void* xdisplay, unsigned long xid) {
  // Each symbol is looked up once; if one is missing, the answer is nullptr for every window.
  static const auto lookupDisplay = toolkit::Find<LookupDisplayFn>("gdk_x11_lookup_xdisplay");
  static const auto lookupWindow = toolkit::Find<LookupWindowFn>("gdk_x11_window_lookup_for_display");
  static const auto windowType = toolkit::Find<WindowTypeFn>("gdk_window_get_window_type");
  if (!xdisplay || !lookupDisplay || !lookupWindow || !windowType) return nullptr;
  void* display = lookupDisplay(xdisplay);
  void* window = display ? lookupWindow(display, xid) : nullptr;
  return window && windowType(window) != kForeignWindow ? window : nullptr;
}

bool OwnResourceId(void* xdisplay, unsigned long xid) {
  // The bits outside the mask identify the client: with base 0x4a00000 and mask 0x1fffff,
  // 0x4a00007 is own and 0x4c00007 is not. The id need not exist.
  const auto* display = static_cast<const _XDisplay*>(xdisplay);
  return display && display->resource_mask != 0 && (xid & ~display->resource_mask) == display->resource_base;
}

}  // namespace qrv
