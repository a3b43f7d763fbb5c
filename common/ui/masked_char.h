// What the masked edits (hex bytes, MAC address) do with a character once
// their own navigation keys have gone on to the control. They type each
// character themselves as its key goes down: GTK's entry took the selected
// text away before the character event, so a key the mask refused left
// the selection's places empty and one it took landed on the wrong place.
#pragma once

#include <functional>

class wxKeyEvent;

namespace qrv {

// A Ctrl or Alt chord types nothing (select all goes on to the control;
// undo, redo and the like would bypass the mask); a printable character is
// handed to type.
void TypeMaskedChar(wxKeyEvent& event, const std::function<void(unsigned)>& type);

// At a key's going down: a key that types a character is handed to type
// and goes no further (true); any other goes on to the character event.
bool TypeMaskedKey(const wxKeyEvent& keyDown, const std::function<void(unsigned)>& type);

}  // namespace qrv
