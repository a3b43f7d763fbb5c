#include "common/ui/lost_window_guard.h"

#include <X11/Xlib.h>

#include <wx/dialog.h>

#include <cstdio>

#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_actions.h"
#include "common/ui/lost_window_waits.h"
#include "common/ui/modal_loop_order.h"
#include "common/ui/own_x_resources.h"
#include "common/ui/toolkit_symbols.h"

namespace qrv {
namespace {

using GetTypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using GetDataFn = void* (*)(void* object, const char* key);
using SetDataFn = void (*)(void* object, const char* key, void* data);
using WidgetFn = void (*)(void* widget);
using WidgetTestFn = int (*)(void* widget);
using FilterFn = int (*)(void* xevent, void* event, void* data);
using AddFilterFn = void (*)(void* window, FilterFn filter, void* data);
using LookupDisplayFn = void* (*)(Display* display);
using WindowTypeFn = int (*)(void* window);
using ToplevelFn = void* (*)(void* window);
using XidFn = unsigned long (*)(void* window);
using UserDataFn = void (*)(void* window, void** data);
using TrapFn = void (*)(void* display);
using ResponseFn = void (*)(void* dialog, int response);

constexpr int kFilterContinue = 0;        // GDK_FILTER_CONTINUE: GDK goes on with the event
constexpr int kToplevelWindow = 1;        // GDK_WINDOW_TOPLEVEL
constexpr int kTemporaryWindow = 3;       // GDK_WINDOW_TEMP: a popup
constexpr int kResponseDeleteEvent = -4;  // GTK_RESPONSE_DELETE_EVENT: the close button's answer

// A mark on the GTK window itself: its X window is gone.
constexpr const char* kLostKey = "qrv-lost-window";

struct Calls {
  GetTypeFn windowType = toolkit::Find<GetTypeFn>("gtk_window_get_type");
  GetTypeFn dialogType = toolkit::Find<GetTypeFn>("gtk_dialog_get_type");
  IsAFn isA = toolkit::Find<IsAFn>("g_type_check_instance_is_a");
  GetDataFn getData = toolkit::Find<GetDataFn>("g_object_get_data");
  SetDataFn setData = toolkit::Find<SetDataFn>("g_object_set_data");
  WidgetFn hide = toolkit::Find<WidgetFn>("gtk_widget_hide");
  WidgetFn unrealize = toolkit::Find<WidgetFn>("gtk_widget_unrealize");
  ResponseFn respond = toolkit::Find<ResponseFn>("gtk_dialog_response");
  AddFilterFn addFilter = toolkit::Find<AddFilterFn>("gdk_window_add_filter");
  LookupDisplayFn lookupDisplay = toolkit::Find<LookupDisplayFn>("gdk_x11_lookup_xdisplay");
  WindowTypeFn gdkWindowType = toolkit::Find<WindowTypeFn>("gdk_window_get_window_type");
  ToplevelFn gdkToplevel = toolkit::Find<ToplevelFn>("gdk_window_get_toplevel");
  XidFn xid = toolkit::Find<XidFn>("gdk_x11_window_get_xid");
  WidgetTestFn gdkWindowGone = toolkit::Find<WidgetTestFn>("gdk_window_is_destroyed");
  UserDataFn userData = toolkit::Find<UserDataFn>("gdk_window_get_user_data");
  TrapFn trapPush = toolkit::Find<TrapFn>("gdk_x11_display_error_trap_push");
  TrapFn trapPop = toolkit::Find<TrapFn>("gdk_x11_display_error_trap_pop_ignored");

  bool Complete() const {
    return windowType && dialogType && isA && getData && setData && hide && unrealize && respond && addFilter &&
           lookupDisplay && gdkWindowType && gdkToplevel && xid && gdkWindowGone && userData && trapPush && trapPop;
  }
};

const Calls& Gtk() {
  static const Calls calls;
  return calls;
}

wxTopLevelWindow* WxWindowOf(void* widget) {
  for (wxWindow* top : wxTopLevelWindows)
    if (top->GetHandle() == widget) return dynamic_cast<wxTopLevelWindow*>(top);
  return nullptr;
}

// The window's own way out, as if the user had closed it; its widgets are
// off the display already.
void TakeTheWayOut(wxTopLevelWindow& window) {
  if (LostWindowActions::Instance().Run(window)) return;
  // A box or dialog it owns is up: the window goes once that has ended.
  if (LostWindowWaits::OwnsAModalLoop(window))
    return LostWindowWaits::Instance().Add(window, [](wxTopLevelWindow& free) { TakeTheWayOut(free); });
  if (auto* dialog = dynamic_cast<wxDialog*>(&window)) {
    if (dialog->IsModal()) {
      // Under a dialog it opened (a sub-editor), its end waits for that one's.
      ModalLoopOrder::Instance().WhenInnermost(*dialog, [dialog] {
        dialog->Close();  // its Cancel, as the title bar's close button gives it
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      });
      return;
    }
    // Its loop ended (the user's Cancel or close came before the loss did)
    // and hid it: it has no way out left, and its close would end the
    // ended loop again.
    if (!dialog->IsShown()) return;
  }
  if (!window.Close() && window.IsShown()) window.Hide();
}

// The GTK window of a top-level GDK window that GDK has not seen go.
void* GtkWindowOf(void* window) {
  const Calls& gtk = Gtk();
  if (!window || gtk.gdkWindowGone(window)) return nullptr;
  const int type = gtk.gdkWindowType(window);
  if (type != kToplevelWindow && type != kTemporaryWindow) return nullptr;
  void* widget = nullptr;
  gtk.userData(window, &widget);
  return widget && gtk.isA(widget, gtk.windowType()) ? widget : nullptr;
}

void SayLost(unsigned long xid) { std::fprintf(stderr, "The window 0x%lx was destroyed by another client\n", xid); }

void Lose(Display* display, unsigned long xid, void* widget) {
  const Calls& gtk = Gtk();
  SayLost(xid);
  NoteGoneWindow(xid);
  gtk.setData(widget, kLostKey, reinterpret_cast<void*>(1));
  // A dialog of the toolkit's own (a file chooser) answers as to its close
  // button, which also ends a loop GTK runs for it.
  if (gtk.isA(widget, gtk.dialogType())) gtk.respond(widget, kResponseDeleteEvent);
  // Taken off the display and let go of by GTK itself, in its own order
  // (its drawing, its frame clock, then the window), while GDK still holds
  // the window: nothing of the program's is destroyed, and no code of the
  // program's can draw on it or show it again. The requests on the gone
  // window this sends are refused; the trap leaves those out.
  void* gdkDisplay = gtk.lookupDisplay(display);
  gtk.trapPush(gdkDisplay);
  gtk.hide(widget);
  gtk.unrealize(widget);
  gtk.trapPop(gdkDisplay);
  SettleGoneWindows();
  // The program's way out from the event loop, not from inside GDK's
  // reading of its events: a box it opens runs its own loop.
  if (wxTopLevelWindow* window = WxWindowOf(widget)) window->CallAfter([window] { TakeTheWayOut(*window); });
}

// Sees every X event before GDK does. A DestroyNotify of a window of ours
// that GDK still holds is another client's doing: the window, or the
// top-level window it lies in, is lost. The server tells of the native
// windows inside a top-level window before the top-level window itself, so
// the loss is handled at the first of them, before GDK sees any go. One
// that GDK holds destroyed already was destroyed by the program, or by
// another client just before the program's own request: errors about it are
// left out either way.
int OnXEvent(void* xevent, void*, void*) {
  const auto* event = static_cast<const XEvent*>(xevent);
  if (event->type != DestroyNotify || event->xdestroywindow.event != event->xdestroywindow.window)
    return kFilterContinue;
  Display* display = event->xdestroywindow.display;
  const unsigned long xid = event->xdestroywindow.window;
  void* window = OwnGdkWindow(display, xid);
  if (!window) return kFilterContinue;
  const Calls& gtk = Gtk();
  if (gtk.gdkWindowGone(window)) {
    // A refused request told of the loss first; the program let the window
    // go on its own before the event came.
    if (FoundGone(xid)) SayLost(xid);
    NoteDestroyedWindow(xid);
    SettleGoneWindows();
    return kFilterContinue;
  }
  NoteGoneWindow(xid);
  void* top = gtk.gdkToplevel(window);
  if (void* widget = GtkWindowOf(top)) Lose(display, gtk.xid(top), widget);
  return kFilterContinue;  // GDK forgets the window it now holds destroyed
}

}  // namespace

void GuardTopLevelWindows() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  const Calls& gtk = Gtk();
  if (!gtk.Complete()) return;  // not GTK on X: nothing to guard
  gtk.addFilter(nullptr, &OnXEvent, nullptr);
}

bool WindowLost(const wxWindow& window) {
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
  void* widget = top ? top->GetHandle() : nullptr;
  const Calls& gtk = Gtk();
  return widget && gtk.getData && gtk.getData(widget, kLostKey) != nullptr;
}

OnWindowLost::OnWindowLost(wxTopLevelWindow& window, std::function<void()> action) : m_window(window) {
  LostWindowActions::Instance().Name(m_window, std::move(action));
}

OnWindowLost::~OnWindowLost() { LostWindowActions::Instance().Drop(m_window); }

}  // namespace qrv
