#include "common/ui/steady_scrollbars.h"

#include <dlfcn.h>

#include <wx/window.h>

namespace qrv {
namespace {

// The GTK calls are found in the process (wx has loaded GTK) rather than
// built against: the build needs only wx's own development files.
using TypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using SetOverlayFn = void (*)(void* scrolledWindow, int overlay);

template <typename Fn>
Fn Find(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

void UseSteadyScrollbars(wxWindow& window) {
  void* widget = window.GetHandle();
  const auto scrolledType = Find<TypeFn>("gtk_scrolled_window_get_type");
  const auto isA = Find<IsAFn>("g_type_check_instance_is_a");
  const auto setOverlay = Find<SetOverlayFn>("gtk_scrolled_window_set_overlay_scrolling");
  if (!widget || !scrolledType || !isA || !setOverlay || !isA(widget, scrolledType())) return;
  setOverlay(widget, 0);
}

}  // namespace qrv
