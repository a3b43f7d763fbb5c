/*
 * Counts marks out to the X server and back, so that comparing the two counts shows whether the
 * server's report on the latest mark has been read. The first SendDisplayMark makes a window and
 * installs a filter; each call then changes a property of that window and raises sent. The filter
 * raises back as GDK reads each report. Two further queries look at GDK's event queue and at the
 * buttons that hold a keyboard grab.
 */
#include "common/ui/toolkit/automation/input_marks.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "common/ui/toolkit/program_display.h"

namespace qrv::toolkit {
namespace {

struct Marks {
  Window window = 0;
  Atom property = 0;
  unsigned long sent = 0;
  unsigned long back = 0;

  static Marks& Get() {
    static Marks marks;
    return marks;
  }

  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent*, gpointer) {
    Marks& marks = Get();
    const auto* event = static_cast<const XEvent*>(xevent);
    if (event->type != PropertyNotify || marks.window == 0 || event->xproperty.window != marks.window)
      return GDK_FILTER_CONTINUE;
    ++marks.back;
    // Removed here, so GDK makes no event of its own from the report.
    return GDK_FILTER_REMOVE;
  }

  bool Ready(Display* display) {
    // The window doubles as the sign that the set-up is done, so one window serves all marks.
    if (window != 0) return true;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    if (window == 0) return false;
    // Without this mask the server would report no property change and back would stay at 0.
    XSelectInput(display, window, PropertyChangeMask);
    property = XInternAtom(display, "QRV_EXPLORE_INPUT_MARK", False);
    // A null window lets the filter see every X event GDK reads; the mark window is no GDK window
    // that could carry a filter.
    gdk_window_add_filter(nullptr, &Marks::Filter, nullptr);
    return true;
  }
};

}  // namespace

void SendDisplayMark() {
  Display* display = ProgramXDisplay();
  if (!display) return;
  Marks& marks = Marks::Get();
  if (!marks.Ready(display)) return;
  const long value = static_cast<long>(marks.sent);  // Xlib takes 32-bit items as longs
  // The server reports a replaced property even when its value is the same, and replacing keeps it
  // one item long.
  XChangeProperty(display, marks.window, marks.property, XA_INTEGER, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
  ++marks.sent;
  XFlush(display);
}

unsigned long DisplayMarksSent() { return Marks::Get().sent; }

unsigned long DisplayMarksBack() { return Marks::Get().back; }

bool ToolkitQueueHoldsEvent() {
  GdkDisplay* display = gdk_display_get_default();
  // The peeked event is a copy to be freed; the event itself stays in the queue.
  GdkEvent* event = display ? gdk_display_peek_event(display) : nullptr;
  if (event) gdk_event_free(event);
  return event != nullptr;
}

bool ButtonHeldByKey() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* device = seat ? gdk_seat_get_keyboard(seat) : nullptr;
  if (!device) return false;
  bool held = false;
  GList* list = gtk_window_list_toplevels();
  for (GList* item = list; item && !held; item = item->next) {
    GtkWidget* widget =
        gtk_window_group_get_current_device_grab(gtk_window_get_group(static_cast<GtkWindow*>(item->data)), device);
    held = widget && GTK_IS_BUTTON(widget);
  }
  g_list_free(list);
  return held;
}

}  // namespace qrv::toolkit
