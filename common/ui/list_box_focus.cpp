#include "common/ui/list_box_focus.h"

#include <memory>

namespace qrv {

void ChooseNothingOnFocus(wxListBox& list) {
  // The toolkit's own choice comes in the same turn as the focus, before any
  // key or click of the user's: the selection event that follows a focus
  // taken with nothing chosen is the toolkit's, once.
  auto toolkitChoice = std::make_shared<bool>(false);
  list.Bind(wxEVT_SET_FOCUS, [&list, toolkitChoice](wxFocusEvent& event) {
    *toolkitChoice = list.GetSelection() == wxNOT_FOUND;
    if (*toolkitChoice) list.CallAfter([toolkitChoice] { *toolkitChoice = false; });
    event.Skip();
  });
  // Bound on the list itself: it runs before the handlers of its window.
  list.Bind(wxEVT_LISTBOX, [&list, toolkitChoice](wxCommandEvent& event) {
    if (!*toolkitChoice) return event.Skip();
    *toolkitChoice = false;
    list.SetSelection(wxNOT_FOUND);
  });
}

}  // namespace qrv
