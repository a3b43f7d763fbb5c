// The few GTK, GDK, GObject and Xlib calls the window guards need, found in
// the process (wx has loaded those libraries) rather than built against:
// the build needs only wx's own development files. Each lookup gives
// nullptr where the toolkit is not GTK on X.
#pragma once

#include <dlfcn.h>

namespace qrv::toolkit {

template <typename Fn>
Fn Find(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// GObject's signal connection with its flags (0: before the default
// handler), as g_signal_connect_data takes it.
using ConnectFn = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                    void* destroyData, int flags);

// Connects handler to signal of instance; 0 when GTK is not there.
template <typename Handler>
unsigned long Connect(void* instance, const char* signal, Handler handler, void* data) {
  static const auto connect = Find<ConnectFn>("g_signal_connect_data");
  if (!instance || !connect) return 0;
  return connect(instance, signal, reinterpret_cast<void (*)()>(handler), data, nullptr, 0);
}

}  // namespace qrv::toolkit
