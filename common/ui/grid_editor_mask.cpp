#include "common/ui/grid_editor_mask.h"

#include <wx/textctrl.h>

#include "common/core/grid/grid_model.h"
#include "common/ui/typed_key_refusal.h"

namespace qrv::grid {
namespace {

// The control's text once inserted replaces its selection.
bool InsertFits(wxTextEntry& field, const std::string& mask, const wxString& inserted) {
  long from = 0, to = 0;
  field.GetSelection(&from, &to);
  wxString text = field.GetValue();
  text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), inserted);
  return FitsInputMask(mask, text.utf8_string());
}

}  // namespace

void KeepEditorsToMasks(wxGrid& grid, EditMask mask) {
  grid.Bind(wxEVT_GRID_EDITOR_CREATED, [mask](wxGridEditorCreatedEvent& event) {
    event.Skip();
    auto* field = dynamic_cast<wxTextCtrl*>(event.GetControl());
    if (!field) return;
    // Control keys, arrows, Backspace and the like edit as ever.
    RefuseKeysOfCharacters(*field,
                           [field, mask](wxUniChar c) { return InsertFits(*field, mask(), wxString(c)); });
    RefusePastes(*field, [field, mask](const wxString& pasted) { return InsertFits(*field, mask(), pasted); });
  });
}

}  // namespace qrv::grid
