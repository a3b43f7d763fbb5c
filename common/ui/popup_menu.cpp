/*
 * Opens context menus in two ways, sending the command or returning the chosen id; both test the
 * window before wx starts the menu's loop.
 */
#include "common/ui/popup_menu.h"

#include <wx/menu.h>
#include <wx/window.h>

#include "common/ui/window_on_its_way_out.h"

namespace qrv {

bool PopupContextMenu(wxWindow& window, wxMenu& menu, const wxPoint& at) {
  if (WindowOnItsWayOut(window)) return false;
  return window.PopupMenu(&menu, at);
}

int ContextMenuChoice(wxWindow& window, wxMenu& menu, const wxPoint& at) {
  if (WindowOnItsWayOut(window)) return wxID_NONE;
  return window.GetPopupMenuSelectionFromUser(menu, at);
}

}  // namespace qrv
