// A typed text that the code page of the program's language cannot hold,
// or one longer than its field, refuses the OK or the cell it was typed
// into: the box names the field (the decision is common/core/text/device_text's).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "common/core/text/device_text.h"

class wxWindow;

namespace blxui {

// Shows the refusal, or reports it on stderr ("box: ...") in a run without
// a user.
void ShowTextRefusal(wxWindow* parent, qrv::TextFault fault, const std::string& field,
                     std::size_t maxBytes);

// Tests see each refusal's text here instead of a box while it is set.
std::function<void(const std::string&)>& TextRefusalObserver();

}  // namespace blxui
