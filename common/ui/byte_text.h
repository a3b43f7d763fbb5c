// Device and file texts in the windows: shown from their bytes and taken
// back as typed, in the code page of the program's language (the rules live
// in common/core/text/device_text.h; this only moves text).
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

#include "common/core/text/device_text.h"

class wxTextCtrl;
class wxWindow;

namespace qrv {

// The bytes as the window shows them.
wxString ShowDeviceText(const std::string& bytes);
// What the user typed, as UTF-8 for the core to encode.
inline std::string TypedText(const wxString& text) { return text.utf8_string(); }
// A text for an input mask of ASCII characters: any other character becomes
// '?', which no mask takes, so it is refused (or replaced) like any other.
std::string MaskInputText(const wxString& text);

// The edit takes at most maxBytes of the code page: what is typed or pasted
// beyond them does not go in, what fits does (text_limit.h). The control
// binder holds the text to the same limit when it takes it. Called again,
// the edit gets the new limit.
void LimitDeviceBytes(wxTextCtrl* edit, std::size_t maxBytes);
// The limit given to the edit; kNoByteLimit when none was.
std::size_t DeviceByteLimit(wxWindow* edit);

}  // namespace qrv
