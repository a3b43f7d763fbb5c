/*
 * Turns clicks, keys and text into the toolkit's fake input, closing each batch with one
 * SendInputMark; where the display takes no test input, neither input nor mark is sent.
 */
#include "automation/ui/explore_x_input.h"

#include <wx/toplevel.h>

#include "automation/ui/explore_input_taken.h"

namespace qrv::explore {

bool RealInputAvailable() { return toolkit::TestInputAvailable(); }

bool InputPending() { return RealInputAvailable() && toolkit::ToolkitEventsPending(); }

void FocusForKeys(wxWindow& window) {
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window))) top->Raise();
  if (!window.IsTopLevel()) window.SetFocus();
}

bool ClickAt(wxWindow& window, const wxPoint& at, int button, int count) {
  if (!RealInputAvailable()) return false;
  const wxPoint screen = window.ClientToScreen(at);
  const wxSize size = wxGetDisplaySize();
  // The last valid point is size - 1: on a screen 1920 wide, x 1919 is clicked and 1920 refused.
  if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return false;
  toolkit::FakeClick(screen.x, screen.y, static_cast<unsigned>(button), count);
  SendInputMark();
  return true;
}

void PressKey(unsigned long keysym, bool shift) {
  if (!RealInputAvailable()) return;
  toolkit::FakeKey(keysym, shift);
  SendInputMark();
}

void TypeText(const std::string& utf8) {
  if (!RealInputAvailable()) return;
  const wxString text = wxString::FromUTF8(utf8);
  // Goes by character, not byte: "é" is two bytes in UTF-8 but one call here.
  for (wxUniChar c : text) toolkit::FakeCharacter(static_cast<char32_t>(c.GetValue()));
  SendInputMark();
}

}  // namespace qrv::explore
