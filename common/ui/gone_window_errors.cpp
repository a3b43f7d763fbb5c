#include "common/ui/gone_window_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <set>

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
constexpr int kFreePixmapRequest = 54;
constexpr int kFirstExtensionRequest = 128;

XErrorHandler g_previousHandler = nullptr;
std::set<unsigned long> g_goneWindows;
// While a loss is being handled: the extension whose request on the gone
// window was refused, and whether any request on it was.
int g_losses = 0;
int g_refusedExtension = 0;
bool g_refusedAny = false;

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

bool AboutAGoneWindow(Display* display, const XErrorEvent& error) {
  if (error.error_code != BadWindow && error.error_code != BadDrawable) return false;
  if (g_goneWindows.count(error.resourceid)) return true;
  if (!OwnWindowGDKStillLists(display, error.resourceid)) return false;
  NoteGoneWindow(error.resourceid);
  return true;
}

bool EchoOfALoss(const XErrorEvent& error) {
  if (g_losses == 0 || !g_refusedAny) return false;
  return (g_refusedExtension != 0 && error.request_code == g_refusedExtension) ||
         (error.error_code == BadPixmap && error.request_code == kFreePixmapRequest);
}

bool LeaveOut(Display* display, const XErrorEvent& error) {
  if (AboutAGoneWindow(display, error)) {
    g_refusedAny = true;
    if (error.request_code >= kFirstExtensionRequest) g_refusedExtension = error.request_code;
    std::fprintf(stderr, "X request %d on the gone window 0x%lx left out\n", error.request_code,
                 error.resourceid);
    return true;
  }
  if (EchoOfALoss(error)) {
    std::fprintf(stderr, "X request %d on 0x%lx, made on a gone window, left out\n", error.request_code,
                 error.resourceid);
    return true;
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

void NoteGoneWindow(unsigned long xid) {
  if (xid == 0) return;
  if (g_goneWindows.insert(xid).second) ++g_losses;
}

void SettleGoneWindows() {
  if (g_losses == 0) return;
  static const auto sync = toolkit::Find<SyncFn>("XSync");
  if (Display* display = ProgramDisplay(); display && sync) sync(display, False);
  g_losses = 0;
  g_refusedExtension = 0;
  g_refusedAny = false;
}

bool LeavesOutError(int errorCode, int requestCode, unsigned long resource) {
  XErrorEvent error{};
  error.type = 0;
  error.error_code = static_cast<unsigned char>(errorCode);
  error.request_code = static_cast<unsigned char>(requestCode);
  error.resourceid = resource;
  return LeaveOut(nullptr, error);
}

}  // namespace qrv
