#include "common/ui/main_window_watch.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <wx/app.h>

#include <cstdio>

namespace qrv {
namespace {

// The few GTK, GDK and Xlib calls the watch needs, found in the process
// (wx has loaded those libraries) rather than built against: the build
// needs only wx's own development files.
using ConnectFn = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                    void* destroyData, int flags);
using DisconnectFn = void (*)(void* instance, unsigned long handler);
using IsConnectedFn = int (*)(void* instance, unsigned long handler);
using WidgetFn = void (*)(void* widget);
using WidgetTestFn = int (*)(void* widget);
using SetErrorHandlerFn = XErrorHandler (*)(XErrorHandler handler);

template <typename Fn>
Fn Find(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// A request on a window that another client destroyed before the program
// learnt of it comes back as an error, which GDK's handler ends the process
// with: the program's data would go with it. Such errors (the window or
// drawable gone) are noted on stderr and the program goes on; it learns of
// the destruction from the event that follows. Every other error stays GDK's.
// A drawing extension's object made on such a window (a RENDER picture) is
// refused in turn: later errors of that extension's requests are its echo.
XErrorHandler g_previousHandler = nullptr;
int g_echoingExtension = 0;

// A shared-memory pixmap asked for on the gone window was never made, so
// freeing it afterwards (FreePixmap) is refused too: also an echo.
bool g_skippedGoneWindow = false;
constexpr int kFreePixmapRequest = 54;

int SkipErrorsOfGoneWindows(Display* display, XErrorEvent* error) {
  const bool echo = (g_echoingExtension != 0 && error->request_code == g_echoingExtension) ||
                    (g_skippedGoneWindow && error->error_code == BadPixmap &&
                     error->request_code == kFreePixmapRequest);
  if (error->error_code == BadWindow || error->error_code == BadDrawable || echo) {
    g_skippedGoneWindow = true;
    if (error->request_code >= 128) g_echoingExtension = error->request_code;
    std::fprintf(stderr, "X request %d on the gone window 0x%lx left out\n", error->request_code,
                 error->resourceid);
    return 0;
  }
  return g_previousHandler ? g_previousHandler(display, error) : 0;
}

void InstallErrorFilterOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (auto set = Find<SetErrorHandlerFn>("XSetErrorHandler")) g_previousHandler = set(SkipErrorsOfGoneWindows);
}

}  // namespace

MainWindowWatch::MainWindowWatch(wxTopLevelWindow& window, std::function<void()> onLost)
    : m_window(window), m_onLost(std::move(onLost)) {
  m_upTimer.Bind(wxEVT_TIMER, &MainWindowWatch::OnUpTimer, this);
  void* widget = m_window.GetHandle();
  auto connect = Find<ConnectFn>("g_signal_connect_data");
  if (!widget || !connect) return;  // not GTK: nothing to watch, the window counts as up
  InstallErrorFilterOnce();
  m_mapHandler = connect(widget, "map-event", reinterpret_cast<void (*)()>(&MainWindowWatch::OnMapped), this,
                         nullptr, 0);
  m_destroyHandler = connect(widget, "destroy-event", reinterpret_cast<void (*)()>(&MainWindowWatch::OnDestroyed),
                             this, nullptr, 0);
  auto mapped = Find<WidgetTestFn>("gtk_widget_get_mapped");
  if (mapped && mapped(widget)) {
    m_up = true;
  }
}

MainWindowWatch::~MainWindowWatch() {
  m_upTimer.Stop();
  void* widget = m_window.GetHandle();
  auto disconnect = Find<DisconnectFn>("g_signal_handler_disconnect");
  auto connected = Find<IsConnectedFn>("g_signal_handler_is_connected");
  if (!widget || !disconnect || !connected) return;
  // A window another client destroyed may have lost its handlers already;
  // disconnecting one twice is a GLib warning.
  for (unsigned long handler : {m_mapHandler, m_destroyHandler}) {
    if (handler && connected(widget, handler)) disconnect(widget, handler);
  }
}

void MainWindowWatch::WhenUp(std::function<void()> action) {
  if (m_lost) return;
  m_whenUp.push_back(std::move(action));
  if (m_up || !m_mapHandler) RunWhenUp();
}

void MainWindowWatch::RunWhenUp() {
  // From a timer, not from the caller nor from an idle call: a box the
  // action opens runs its loop as one opened by a command does.
  if (!m_upTimer.IsRunning()) m_upTimer.StartOnce(1);
}

void MainWindowWatch::OnUpTimer(wxTimerEvent&) {
  std::vector<std::function<void()>> actions;
  actions.swap(m_whenUp);
  for (auto& action : actions) {
    if (!m_lost) action();
  }
}

int MainWindowWatch::OnMapped(void*, void*, void* self) {
  auto* watch = static_cast<MainWindowWatch*>(self);
  if (!watch->m_up) {
    watch->m_up = true;
    if (!watch->m_whenUp.empty()) watch->RunWhenUp();
  }
  return 0;  // GTK's own handling goes on
}

int MainWindowWatch::OnDestroyed(void* widget, void*, void* self) {
  auto* watch = static_cast<MainWindowWatch*>(self);
  if (watch->m_lost) return 1;
  watch->m_lost = true;
  watch->m_whenUp.clear();
  // Off the display, but whole: the widgets stay for the code still on the
  // stack (a box's loop, the work under it) and go with the window's close.
  watch->m_window.Hide();
  if (auto unrealize = Find<WidgetFn>("gtk_widget_unrealize")) unrealize(widget);
  watch->m_window.CallAfter([watch] {
    if (watch->m_onLost) watch->m_onLost();
  });
  return 1;  // handled: GTK does not destroy the widgets itself
}

}  // namespace qrv
