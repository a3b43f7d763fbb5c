#include "common/ui/item_keys.h"

#include <wx/grid.h>
#include <wx/window.h>

#include <memory>
#include <utility>

namespace qrv {

ItemKeyRequest ItemKeyRequestOf(const wxKeyEvent& key) {
  const int code = key.GetKeyCode();
  const int modifiers = key.GetModifiers();
  if ((code == WXK_MENU || code == WXK_WINDOWS_MENU) && modifiers == wxMOD_NONE) return ItemKeyRequest::Menu;
  if (code == WXK_F10 && modifiers == wxMOD_SHIFT) return ItemKeyRequest::Menu;
  if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && modifiers == wxMOD_NONE) return ItemKeyRequest::Activate;
  return ItemKeyRequest::None;
}

void BindItemKeys(wxWindow& window, ItemKeyActions actions) {
  // A grid's keys reach its cell area first; bound there, this runs before
  // the grid's own handlers of the same keys.
  auto* grid = dynamic_cast<wxGrid*>(&window);
  wxWindow& keys = grid && grid->GetGridWindow() ? *grid->GetGridWindow() : window;
  auto shared = std::make_shared<ItemKeyActions>(std::move(actions));
  keys.Bind(wxEVT_KEY_DOWN, [shared, grid](wxKeyEvent& event) {
    // A cell's open editor keeps its keys: Return ends the edit there.
    if (grid && grid->IsCellEditControlShown()) {
      event.Skip();
      return;
    }
    const ItemKeyRequest request = ItemKeyRequestOf(event);
    const std::function<bool()>& act = request == ItemKeyRequest::Menu       ? shared->menu
                                       : request == ItemKeyRequest::Activate ? shared->activate
                                                                              : std::function<bool()>();
    if (!act || !act()) event.Skip();
  });
  window.Bind(wxEVT_CONTEXT_MENU, [shared, &window, &keys](wxContextMenuEvent& event) {
    // With a point it comes from the mouse, which the window's own handler
    // takes; one of a child (a cell's editor) is the child's.
    const bool ours = event.GetEventObject() == &window || event.GetEventObject() == &keys;
    if (!ours || event.GetPosition() != wxDefaultPosition || !shared->menu || !shared->menu()) event.Skip();
  });
}

wxPoint ItemMenuPoint(const wxWindow& window, const wxRect& item) {
  return window.ClientToScreen(wxPoint(item.x + item.width / 2, item.y + item.height / 2));
}

wxPoint GridCursorMenuPoint(const wxGrid& grid) {
  const wxWindow& cells = *grid.GetGridWindow();
  const int row = grid.GetGridCursorRow(), column = grid.GetGridCursorCol();
  if (row < 0 || column < 0) return cells.ClientToScreen(wxPoint(0, 0));
  const wxRect cell = grid.CellToRect(row, column);
  return ItemMenuPoint(cells, wxRect(grid.CalcScrolledPosition(cell.GetTopLeft()), cell.GetSize()));
}

}  // namespace qrv
