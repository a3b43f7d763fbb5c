// A limit on how much an edit holds, kept once the toolkit has put the typed
// or pasted text in: what fits stays (what stood before the caret, the
// latest typing, goes first), the rest goes with a beep, and an insert too
// long never empties the field. The toolkit's own maximum length refuses
// such an insert whole: a paste of 32 characters into a field of 31 took
// nothing, and one over a selected text left the field empty.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>

class wxTextCtrl;
class wxWindow;

namespace qrv {

// How much of its limit a text takes: its characters, its bytes in a code page.
using TextMeasure = std::size_t (*)(const wxString& text);

// The edit holds at most max as measured. Called again, the edit gets the
// new limit. A value put in by the program (ChangeValue) is shown whole.
// The limit runs from the edit's change event: a handler of that event bound
// on the edit after this is called first and must let the event on (Skip),
// or the limit never sees the change.
void LimitText(wxTextCtrl* edit, std::size_t max, TextMeasure measure);
// The same, counting characters.
void LimitTextChars(wxTextCtrl* edit, std::size_t maxChars);
// The limit the edit was given with that measure, if any.
std::optional<std::size_t> TextLimitOf(wxWindow* edit, TextMeasure measure);
// Cuts the edit's text to its limit now; true when it cut. For an edit whose
// own change handler must see its text within the limit.
bool KeepWithinLimit(wxTextCtrl* edit);

}  // namespace qrv
