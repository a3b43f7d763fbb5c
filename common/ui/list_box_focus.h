// A single-choice list box that takes the focus chooses nothing by it. GTK
// puts its cursor on the first row of a list without a cursor when the focus
// comes in (Tab, an arrow key, a click) and selects that row, and the list's
// selection handler then acted on a row nobody chose: the IP Setup dialog
// put it over the address just typed. A desktop list shows the focus on the
// row without choosing it, and so does this one: the cursor stays there
// unchosen, and only the user's next key or click chooses a row.
#pragma once

#include <wx/listbox.h>

namespace qrv {

void ChooseNothingOnFocus(wxListBox& list);

}  // namespace qrv
