#include "common/ui/list_box_choice.h"

#include <memory>

namespace qrv {
namespace {

struct FocusWatch {
  bool pressed = false;         // a mouse button went down on the list just now
  bool focusArriving = false;   // the list is taking the focus with no row chosen
};

}  // namespace

void OnRowChosen(wxListBox& list, std::function<void(int row)> chosen) {
  auto watch = std::make_shared<FocusWatch>();
  // A click gives the list the focus too, and chooses its row.
  list.Bind(wxEVT_LEFT_DOWN, [&list, watch](wxMouseEvent& event) {
    watch->pressed = true;
    list.CallAfter([watch] { watch->pressed = false; });
    event.Skip();
  });
  list.Bind(wxEVT_SET_FOCUS, [&list, watch](wxFocusEvent& event) {
    watch->focusArriving = !watch->pressed && list.GetSelection() == wxNOT_FOUND;
    list.CallAfter([watch] { watch->focusArriving = false; });
    event.Skip();
  });
  list.Bind(wxEVT_LISTBOX, [&list, watch, chosen = std::move(chosen)](wxCommandEvent&) {
    const bool toolkits = watch->focusArriving && list.GetSelection() == 0;
    watch->focusArriving = false;
    if (toolkits) {
      list.SetSelection(wxNOT_FOUND);
      return;
    }
    chosen(list.GetSelection());
  });
}

}  // namespace qrv
