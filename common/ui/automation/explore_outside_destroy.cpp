/*
 * Destroys one of the program's windows over a second connection to the X server, so the toolkit
 * learns of the loss only from the server, as if another client had done it. DestroyChosenWindow
 * picks an entry of DestroyableWindows by number, logs it and then calls DestroyFromOutside. Where
 * a needed X or GDK function can't be found in the process, XWindowOf gives 0 and the list comes
 * out empty.
 */
#include "common/ui/automation/explore_outside_destroy.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "common/core/explore/findings.h"
#include "common/ui/automation/explore_main_window.h"
#include "common/ui/automation/explore_process_symbols.h"

namespace qrv::explore {
namespace {

// The X window of a top-level window's widget; 0 without one.
unsigned long XWindowOf(wxWindow& window) {
  static const auto gdkWindow = ProcessFunction<void* (*)(void*)>("gtk_widget_get_window");
  static const auto xid = ProcessFunction<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  static const auto isX11 = ProcessFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto x11WindowType = ProcessFunction<unsigned long (*)()>("gdk_x11_window_get_type");
  void* widget = window.GetHandle();
  if (!gdkWindow || !xid || !isX11 || !x11WindowType || !widget) return 0;
  void* gdk = gdkWindow(widget);
  // GDK may run on a backend other than X11, so the type is checked before an X id is asked for.
  return gdk && isX11(gdk, x11WindowType()) ? xid(gdk) : 0;
}

}  // namespace

std::vector<wxWindow*> DestroyableWindows() {
  std::vector<wxWindow*> windows;
  wxWindow* main = MainWindow();
  const bool mainOnly = Avoided("outside-destroy-besides-main");
  for (wxWindow* top : wxTopLevelWindows) {
    if (mainOnly && top != main) continue;
    if (!top->IsShown() || top->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(top) || !XWindowOf(*top))
      continue;
    // The main window goes first however the toolkit orders its list, so when it is listed, target
    // 0 picks it.
    if (top == main) windows.insert(windows.begin(), top);
    else windows.push_back(top);
  }
  return windows;
}

bool DestroyFromOutside(wxWindow& window) {
  using Display = void;
  static const auto open = ProcessFunction<Display* (*)(const char*)>("XOpenDisplay");
  static const auto destroy = ProcessFunction<int (*)(Display*, unsigned long)>("XDestroyWindow");
  static const auto sync = ProcessFunction<int (*)(Display*, int)>("XSync");
  static const auto close = ProcessFunction<int (*)(Display*)>("XCloseDisplay");
  const unsigned long id = XWindowOf(window);
  if (!open || !destroy || !sync || !close || !id) return false;
  // A null name opens the display named by the environment's DISPLAY.
  Display* display = open(nullptr);
  if (!display) return false;
  destroy(display, id);
  // Waits until the server has handled the request, so the window is gone before the connection
  // closes.
  sync(display, 0);
  close(display);
  return true;
}

void DestroyChosenWindow(int target, const std::string& where, StepLog& log, Oracles* oracles) {
  const std::vector<wxWindow*> windows = DestroyableWindows();
  if (windows.empty()) return log.Write(where + " (none)");
  // The remainder keeps the index within the list: target 7 among 3 windows picks index 1.
  wxWindow* window = windows[static_cast<std::size_t>(target) % windows.size()];
  const bool main = window == MainWindow();
  auto* top = dynamic_cast<wxTopLevelWindow*>(window);
  log.Write(where + " " + (main ? std::string("main") : Quoted(top ? top->GetTitle() : window->GetLabel())));
  if (main && oracles) oracles->EndAsked();
  DestroyFromOutside(*window);
}

}  // namespace qrv::explore
