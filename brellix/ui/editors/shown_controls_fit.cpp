#include "brellix/ui/editors/shown_controls_fit.h"

#include <wx/sizer.h>

namespace blxui {

void FitToShownControls(wxWindow& window) {
  // Before the window has its sizer (while it is built) there is nothing to fit.
  if (wxSizer* sizer = window.GetSizer()) sizer->SetSizeHints(&window);
  window.Layout();
}

}  // namespace blxui
