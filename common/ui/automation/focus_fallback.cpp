#include "common/ui/automation/focus_fallback.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>

#include <cstring>

#include "common/ui/automation/explore_process_symbols.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv {
namespace {

using explore::ProcessFunction;

// Xlib's and GDK's calls as they take them.
struct XDisplay;
constexpr unsigned long kCurrentTime = 0;
constexpr int kRevertToParent = 2;

struct FocusCalls {
  XDisplay* (*display)() = ProcessFunction<XDisplay* (*)()>("gdk_x11_get_default_xdisplay");
  unsigned long (*root)() = ProcessFunction<unsigned long (*)()>("gdk_x11_get_default_root_xwindow");
  void* (*screen)() = ProcessFunction<void* (*)()>("gdk_screen_get_default");
  const char* (*managerName)(void*) = ProcessFunction<const char* (*)(void*)>("gdk_x11_screen_get_window_manager_name");
  void* (*gdkWindow)(void*) = ProcessFunction<void* (*)(void*)>("gtk_widget_get_window");
  unsigned long (*xid)(void*) = ProcessFunction<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  int (*getFocus)(XDisplay*, unsigned long*, int*) =
      ProcessFunction<int (*)(XDisplay*, unsigned long*, int*)>("XGetInputFocus");
  int (*setFocus)(XDisplay*, unsigned long, int, unsigned long) =
      ProcessFunction<int (*)(XDisplay*, unsigned long, int, unsigned long)>("XSetInputFocus");

  bool Ok() const {
    return display && root && screen && managerName && gdkWindow && xid && getFocus && setFocus && display();
  }
};

const FocusCalls& Calls() {
  static const FocusCalls calls;
  return calls;
}

// GDK names no window manager when none runs.
bool WindowManagerRuns(const FocusCalls& x) {
  void* screen = x.screen();
  const char* name = screen ? x.managerName(screen) : nullptr;
  return name && std::strcmp(name, "unknown") != 0;
}

unsigned long XWindowOf(const FocusCalls& x, wxTopLevelWindow& top) {
  void* window = top.GetHandle() ? x.gdkWindow(top.GetHandle()) : nullptr;
  return window ? x.xid(window) : 0;
}

// The window a window manager hands the keyboard to: the hidden window's
// owner while it is up, else the main window.
wxTopLevelWindow* NextHolder(wxTopLevelWindow& hidden) {
  wxWindow* owner = hidden.GetParent() ? wxGetTopLevelParent(hidden.GetParent()) : nullptr;
  if (!owner || !owner->IsShown() || WindowOnItsWayOut(*owner))
    owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  auto* next = dynamic_cast<wxTopLevelWindow*>(owner);
  if (!next || next == &hidden || !next->IsShown() || WindowOnItsWayOut(*next)) return nullptr;
  return next;
}

// The window has just been hidden, its unmap still on its way to the
// server. A window given the keyboard (GDK gives it to revert to its
// parent) hands it to the root window as it goes; the keyboard left to the
// pointer, as a display starts, is no window's to hand on.
void HandOnKeyboard(wxTopLevelWindow& hidden) {
  const FocusCalls& x = Calls();
  if (!x.Ok() || WindowManagerRuns(x)) return;
  unsigned long focus = 0;
  int revert = 0;
  x.getFocus(x.display(), &focus, &revert);  // a round trip: the unmap is done by then
  if (focus != x.root()) return;
  wxTopLevelWindow* next = NextHolder(hidden);
  const unsigned long window = next ? XWindowOf(x, *next) : 0;
  if (window) x.setFocus(x.display(), window, kRevertToParent, kCurrentTime);
}

class FocusFallback : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_SHOW && !static_cast<wxShowEvent&>(event).IsShown()) {
      if (auto* top = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject())) HandOnKeyboard(*top);
    }
    return Event_Skip;
  }
};

}  // namespace

void StandInForWindowManagerFocus() {
  static FocusFallback fallback;
  static const bool added = (wxEvtHandler::AddFilter(&fallback), true);
  (void)added;
}

}  // namespace qrv
