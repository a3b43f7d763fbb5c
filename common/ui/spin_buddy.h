// An up-down button beside a number edit: its arrows step from the number
// the edit shows, and set the edit to the new one. The button's position
// follows every change of the edit's text (typed, pasted, put by the page),
// as a buddy's does; it once stayed where the page had last put it, so an
// arrow after a typed 2 went from the old 1 to 2 again, not to 3.
#pragma once

class wxSpinButton;
class wxTextCtrl;

namespace qrv {

void PairSpinWithEdit(wxSpinButton& spin, wxTextCtrl& edit);

}  // namespace qrv
