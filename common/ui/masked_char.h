// What the masked edits (hex bytes, MAC address) do with a character once
// their own navigation keys have gone on to the control.
#pragma once

#include <functional>

class wxKeyEvent;

namespace qrv {

// A Ctrl or Alt chord types nothing (select all goes on to the control;
// undo, redo and the like would bypass the mask); a printable character is
// handed to type.
void TypeMaskedChar(wxKeyEvent& event, const std::function<void(unsigned)>& type);

}  // namespace qrv
