// A list box's rows as the user chooses them. The toolkit puts its cursor,
// and with it the selection, on the first row of a list box that the focus
// comes to without a row chosen (Tab from the field before it): that is no
// choice of the user's, and a dialog that fills a field from the chosen row
// would overwrite what was typed there without a word.
#pragma once

#include <wx/listbox.h>

#include <functional>

namespace qrv {

// Calls chosen(row) for each row the user chooses (a click, the keys, a
// selection event the program sends); the row the toolkit selects as the
// focus arrives is put back to none, and chosen is not called for it.
void OnRowChosen(wxListBox& list, std::function<void(int row)> chosen);

}  // namespace qrv
