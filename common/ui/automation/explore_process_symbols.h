// A function of the toolkit or of X looked up in the running process (the
// program brings GTK, libX11 and the X test extension with it), so the
// explorer needs none of their headers or libraries of its own; nullptr
// where the process has none.
#pragma once

#include <dlfcn.h>

namespace qrv::explore {

// GLib's list, as gtk_window_list_toplevels gives it.
struct GLibList {
  void* data;
  GLibList* next;
  GLibList* prev;
};

template <typename Function>
Function ProcessFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace qrv::explore
