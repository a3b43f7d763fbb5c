/*
 * Climbs from the window through its parents and stops at the first one being deleted or scheduled
 * for it.
 */
#include "common/ui/window_on_its_way_out.h"

#include <wx/app.h>
#include <wx/window.h>

namespace qrv {

bool WindowOnItsWayOut(const wxWindow& window) {
  for (const wxWindow* w = &window; w; w = w->GetParent())
    if (w->IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(w))))
      return true;
  return false;
}

}  // namespace qrv
