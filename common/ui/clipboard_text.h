// The text on the screen's clipboard, for every paste of text into a control.
#pragma once

#include <wx/string.h>

#include <optional>

namespace qrv {

// nullopt when the clipboard cannot be opened or holds no text.
std::optional<wxString> ClipboardText();

}  // namespace qrv
