// The keyboard's way to what the mouse does on an item. Wherever a right
// click opens a menu or a double click acts, Shift+F10 and the Menu key
// open that menu at the selected item and Return does what the double
// click does there, as on every desktop: a keyboard user reaches all of it.
// One place says which keys those are, so each window states only what its
// menu and its double click are.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

#include <functional>

class wxWindow;
class wxKeyEvent;
class wxGrid;

namespace qrv {

// What a key asks of the selected item.
enum class ItemKeyRequest { None, Menu, Activate };

// Shift+F10 and the Menu key ask for the menu, Return (the keypad's too)
// for the double click's act; other keys, and these with other modifiers,
// ask nothing of the item.
ItemKeyRequest ItemKeyRequestOf(const wxKeyEvent& key);

// What a window does for the two requests; each answers whether it acted.
// A request not acted on (or not given) goes on as the key would without
// it: Return still moves a grid's cursor where there is nothing to open.
struct ItemKeyActions {
  std::function<bool()> menu;
  std::function<bool()> activate;
};

// The keys bound to the window, ahead of its own key handling (a grid's on
// its cell area, which takes the keys). The toolkit's own request for a
// context menu by key (a wxEVT_CONTEXT_MENU without a point) goes the same
// way, so the menu opens once whichever of them comes.
void BindItemKeys(wxWindow& window, ItemKeyActions actions);

// Where a menu opened by key appears: the middle of the item's rectangle
// (in the window's client coordinates), in screen coordinates, as the
// pointer stands on the item for a right click.
wxPoint ItemMenuPoint(const wxWindow& window, const wxRect& item);

// The grid's cursor cell as ItemMenuPoint takes it; the top left corner of
// the cell area when the grid has no cursor cell.
wxPoint GridCursorMenuPoint(const wxGrid& grid);

}  // namespace qrv
