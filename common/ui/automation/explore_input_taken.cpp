/*
 * Tells whether input given to the program has been taken in, or what it still waits for.
 * SendInputMark, called after the input, changes a property on a window of its own; the X server
 * reports the change on the same connection, and a GDK filter counts the report. Events arrive in
 * order, so once the counts agree, those sent to this connection ahead of the mark have been read
 * too. InputWaitingFor then looks for input held by a yield, left in GDK's queue or tied to a
 * pressed button, and returns null when it finds none.
 */
#include "common/ui/automation/explore_input_taken.h"

#include <wx/evtloop.h>

#include "common/ui/automation/explore_process_symbols.h"

namespace qrv::explore {
namespace {

// Xlib's types as its calls take them.
struct XDisplay;
using XWindow = unsigned long;
using XAtom = unsigned long;

// Xlib's PropertyNotify event.
struct XPropertyEvent {
  // The fields must keep Xlib's order and types, as Filter reads the raw event through this
  // struct. Every Xlib event begins with its type, so that can be read before the kind is known.
  int type;
  unsigned long serial;
  int sendEvent;
  XDisplay* display;
  XWindow window;
  XAtom atom;
  unsigned long time;
  int state;
};
constexpr int kPropertyNotify = 28;
constexpr long kPropertyChangeMask = 1L << 22;
constexpr XAtom kIntegerType = 19;  // XA_INTEGER
constexpr int kReplace = 0;         // PropModeReplace
// Two of GdkFilterReturn's values; the 1 between them is translate, which Filter does not use.
constexpr int kFilterContinue = 0, kFilterRemove = 2;

// Each function is looked up by name when the struct is made. The compiler cannot check these
// signatures against Xlib and GDK, so they must be written exactly as the libraries have them.
struct MarkCalls {
  XDisplay* (*display)() = ProcessFunction<XDisplay* (*)()>("gdk_x11_get_default_xdisplay");
  XWindow (*root)(XDisplay*) = ProcessFunction<XWindow (*)(XDisplay*)>("XDefaultRootWindow");
  XWindow (*createWindow)(XDisplay*, XWindow, int, int, unsigned, unsigned, unsigned, unsigned long, unsigned long) =
      ProcessFunction<XWindow (*)(XDisplay*, XWindow, int, int, unsigned, unsigned, unsigned, unsigned long,
                                  unsigned long)>("XCreateSimpleWindow");
  int (*selectInput)(XDisplay*, XWindow, long) = ProcessFunction<int (*)(XDisplay*, XWindow, long)>("XSelectInput");
  XAtom (*atom)(XDisplay*, const char*, int) = ProcessFunction<XAtom (*)(XDisplay*, const char*, int)>("XInternAtom");
  int (*changeProperty)(XDisplay*, XWindow, XAtom, XAtom, int, int, const unsigned char*, int) =
      ProcessFunction<int (*)(XDisplay*, XWindow, XAtom, XAtom, int, int, const unsigned char*, int)>(
          "XChangeProperty");
  int (*flush)(XDisplay*) = ProcessFunction<int (*)(XDisplay*)>("XFlush");
  void (*addFilter)(void*, int (*)(void*, void*, void*), void*) =
      ProcessFunction<void (*)(void*, int (*)(void*, void*, void*), void*)>("gdk_window_add_filter");

  // Tests the pointers before the last term calls display(), which must also give a connection.
  bool Ok() const {
    return display && root && createWindow && selectInput && atom && changeProperty && flush && addFilter &&
           display();
  }
};

// The marks: a property of an unmapped window of the explorer's own,
// changed once for each, and the reports of those changes read back from
// the program's event source ahead of anything it makes of the events.
struct Marks {
  XWindow window = 0;
  XAtom property = 0;
  // Changes requested and reports read; back lags behind sent while a report is on its way.
  unsigned long sent = 0;
  unsigned long back = 0;

  static Marks& Get() {
    static Marks marks;
    return marks;
  }

  static int Filter(void* xevent, void*, void*) {
    Marks& marks = Get();
    const auto* event = static_cast<const XPropertyEvent*>(xevent);
    // The filter sees the events of all the program's windows, so whatever is not a mark must pass
    // on untouched.
    if (event->type != kPropertyNotify || marks.window == 0 || event->window != marks.window) return kFilterContinue;
    ++marks.back;
    return kFilterRemove;
  }

  bool Ready(const MarkCalls& x) {
    if (window != 0) return true;
    XDisplay* display = x.display();
    window = x.createWindow(display, x.root(display), -10, -10, 1, 1, 0, 0, 0);
    if (window == 0) return false;
    // Must come before the first change: without this mask the server reports none, and back would
    // never catch up with sent.
    x.selectInput(display, window, kPropertyChangeMask);
    property = x.atom(display, "QRV_EXPLORE_INPUT_MARK", 0);
    // A null window puts the filter on every event, needed because GDK does not know this window.
    x.addFilter(nullptr, &Marks::Filter, nullptr);
    return true;
  }
};

// The widget that holds the keyboard in a top-level window's group is a
// button: GTK grabs it for a button a key activated until the key's release
// or its quarter of a second is over, and clicks the button then.
bool ButtonHeldByKey() {
  static const auto defaultDisplay = ProcessFunction<void* (*)()>("gdk_display_get_default");
  static const auto defaultSeat = ProcessFunction<void* (*)(void*)>("gdk_display_get_default_seat");
  static const auto keyboard = ProcessFunction<void* (*)(void*)>("gdk_seat_get_keyboard");
  static const auto toplevels = ProcessFunction<GLibList* (*)()>("gtk_window_list_toplevels");
  static const auto group = ProcessFunction<void* (*)(void*)>("gtk_window_get_group");
  static const auto grab = ProcessFunction<void* (*)(void*, void*)>("gtk_window_group_get_current_device_grab");
  static const auto buttonType = ProcessFunction<unsigned long (*)()>("gtk_button_get_type");
  static const auto isA = ProcessFunction<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto freeList = ProcessFunction<void (*)(GLibList*)>("g_list_free");
  if (!defaultDisplay || !defaultSeat || !keyboard || !toplevels || !group || !grab || !buttonType || !isA ||
      !freeList)
    return false;
  void* display = defaultDisplay();
  void* seat = display ? defaultSeat(display) : nullptr;
  void* device = seat ? keyboard(seat) : nullptr;
  if (!device) return false;
  bool held = false;
  GLibList* list = toplevels();
  for (GLibList* item = list; item && !held; item = item->next) {
    // A grab belongs to a window group, so the group of each top-level window is asked until one
    // has a button.
    void* widget = grab(group(item->data), device);
    held = widget && isA(widget, buttonType());
  }
  freeList(list);
  return held;
}

// An event waits in GDK's queue, to be handed to the toolkit.
bool ToolkitQueueHoldsEvent() {
  static const auto defaultDisplay = ProcessFunction<void* (*)()>("gdk_display_get_default");
  static const auto peek = ProcessFunction<void* (*)(void*)>("gdk_display_peek_event");
  static const auto freeEvent = ProcessFunction<void (*)(void*)>("gdk_event_free");
  if (!defaultDisplay || !peek || !freeEvent) return false;
  void* display = defaultDisplay();
  // Peeking gives a copy and leaves the event in the queue, so the copy has to be freed here.
  void* event = display ? peek(display) : nullptr;
  if (event) freeEvent(event);
  return event != nullptr;
}

}  // namespace

bool YieldHoldsInput() {
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  return loop && loop->IsYielding() && !loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT);
}

void SendInputMark() {
  static const MarkCalls calls;
  // With a call or the window lacking, nothing is sent and sent stays as it is, so InputWaitingFor
  // does not wait for a report that cannot come.
  if (!calls.Ok()) return;
  Marks& marks = Marks::Get();
  if (!marks.Ready(calls)) return;
  XDisplay* display = calls.display();
  const long value = static_cast<long>(marks.sent);  // Xlib takes 32-bit items as longs
  calls.changeProperty(display, marks.window, marks.property, kIntegerType, 32, kReplace,
                       reinterpret_cast<const unsigned char*>(&value), 1);
  ++marks.sent;
  // Xlib buffers requests; without the flush the change could sit unsent while its report is
  // awaited.
  calls.flush(display);
}

unsigned long InputMarksSent() { return Marks::Get().sent; }

const char* InputWaitingFor() {
  const Marks& marks = Marks::Get();
  // Comes first because the queue can look empty while input is still on its way: with 3 sent and
  // 2 back, the later tests would say too little.
  if (marks.back != marks.sent) return "the X server's report of the input";
  if (YieldHoldsInput()) return "the end of a yield that holds input aside";
  if (ToolkitQueueHoldsEvent()) return "the toolkit's queue";
  if (ButtonHeldByKey()) return "the release of a button a key pressed";
  return nullptr;
}

}  // namespace qrv::explore
