#include "common/ui/field_leave.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <utility>

#include "common/ui/modal_loop_order.h"

namespace qrv {
namespace {

bool LeftWithinItsWindow(wxWindow& field) {
  wxWindow* top = wxGetTopLevelParent(&field);
  // A loop above the field's dialog is a box it opened: the focus is away
  // only while the box is up.
  if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal())
    return ModalLoopOrder::Instance().Innermost(*dialog);
  // A window outside every modal loop loses the focus to a box only.
  for (wxWindow* other : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(other);
    if (dialog && dialog != top && dialog->IsModal()) return false;
  }
  return true;
}

}  // namespace

void BindLeaveCheck(wxWindow& field, std::function<void()> check) {
  field.Bind(wxEVT_KILL_FOCUS, [&field, check = std::move(check)](wxFocusEvent& event) {
    event.Skip();
    if (LeftWithinItsWindow(field)) check();
  });
}

}  // namespace qrv
