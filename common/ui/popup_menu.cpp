#include "common/ui/popup_menu.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace qrv {

bool WindowOnItsWayOut(const wxWindow& window) {
  // A top-level window's Destroy only schedules its deletion: it is still
  // shown (the last one shown is not hidden) and takes clicks meanwhile.
  for (const wxWindow* w = &window; w; w = w->GetParent())
    if (w->IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(w))))
      return true;
  return false;
}

bool PopupContextMenu(wxWindow& window, wxMenu& menu, const wxPoint& at) {
  if (WindowOnItsWayOut(window)) return false;
  return window.PopupMenu(&menu, at);
}

int ContextMenuChoice(wxWindow& window, wxMenu& menu, const wxPoint& at) {
  if (WindowOnItsWayOut(window)) return wxID_NONE;
  return window.GetPopupMenuSelectionFromUser(menu, at);
}

}  // namespace qrv
