#include "common/ui/spin_buddy.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>

namespace qrv {

void PairSpinWithEdit(wxSpinButton& spin, wxTextCtrl& edit) {
  wxWeakRef<wxSpinButton> button = &spin;
  wxWeakRef<wxTextCtrl> field = &edit;
  edit.Bind(wxEVT_TEXT, [button, field](wxCommandEvent& event) {
    event.Skip();
    long value = 0;
    // A text that is no number (empty while typed over) leaves the arrows where they were.
    if (button && field && field->GetValue().ToLong(&value))
      button->SetValue(static_cast<int>(std::clamp<long>(value, button->GetMin(), button->GetMax())));
  });
  spin.Bind(wxEVT_SPIN, [field](wxSpinEvent& event) {
    if (field) field->SetValue(wxString::Format("%d", event.GetPosition()));
  });
}

}  // namespace qrv
