#include "common/ui/field_leave.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/ui/modal_loop_order.h"
#include "common/ui/toolkit/current_event.h"
#include "common/ui/window_on_its_way_out.h"

namespace qrv {
namespace {

// The mouse press being handled went to the window's Cancel button: the
// button takes the focus on the press, before its click cancels the window.
bool PressingCancel(wxWindow& top) {
  auto* cancel = dynamic_cast<wxButton*>(top.FindWindow(wxID_CANCEL));
  return cancel && toolkit::PressingOn(cancel->GetHandle());
}

// The window is on its way out: hidden (a dialog its Escape, Cancel or
// close button ended), ended while its loop unwinds, or being destroyed.
bool Closing(wxWindow& top) {
  if (!top.IsShown() || WindowOnItsWayOut(top)) return true;
  auto* dialog = dynamic_cast<wxDialog*>(&top);
  if (!dialog || dialog->IsModal()) return false;
  const std::vector<wxDialog*> loops = ModalLoopOrder::Instance().Loops();
  return std::find(loops.begin(), loops.end(), dialog) != loops.end();
}

bool LeftWithinItsWindow(wxWindow& field) {
  wxWindow* top = wxGetTopLevelParent(&field);
  // A field of a window that closes or is cancelled is left as it is.
  if (!top || WindowOnItsWayOut(field) || Closing(*top) || PressingCancel(*top)) return false;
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
