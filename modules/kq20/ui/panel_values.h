// Moves of values between KQ-20's page objects and their controls by
// control id: texts, choices, check boxes and address controls. A control
// that is missing is left alone.
#pragma once

#include <wx/window.h>

#include <cstdint>
#include <string>

namespace kq20::ui {

void PutText(wxWindow* panel, int id, const std::string& value);
void TakeText(wxWindow* panel, int id, std::string& value);
void PutChoice(wxWindow* panel, int id, int index);
void TakeChoice(wxWindow* panel, int id, int& index);
void PutCheck(wxWindow* panel, int id, bool checked);
void TakeCheck(wxWindow* panel, int id, bool& checked);
// Set only when it differs, so that loading raises no change event.
void PutAddress(wxWindow* panel, int id, std::uint32_t hostOrder);
void TakeAddress(wxWindow* panel, int id, std::uint32_t& hostOrder);

}  // namespace kq20::ui
