/*
 * Unwraps the wxWindow to its native handle, which the toolkit layer takes.
 */
#include "common/ui/steady_scrollbars.h"

#include <wx/window.h>

#include "common/ui/toolkit/scrolled_windows.h"

namespace qrv {

void UseSteadyScrollbars(wxWindow& window) { toolkit::UseClassicScrollbars(window.GetHandle()); }

}  // namespace qrv
