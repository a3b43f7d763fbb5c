/*
 * Hands typed characters to the caller's callback, at key down or at the character event.
 */
#include "common/ui/masked_char.h"

#include <wx/event.h>

#include "common/ui/typed_key_refusal.h"

namespace qrv {

void TypeMaskedChar(wxKeyEvent& event, const std::function<void(unsigned)>& type) {
  const int code = event.GetKeyCode();
  if (event.ControlDown() || event.AltDown()) {
    // Ctrl+A arrives as control code 1.
    if (event.ControlDown() && code == 1) event.Skip();
    return;
  }
  const wxChar ch = event.GetUnicodeKey();
  // WXK_DELETE is 127, so the lower bound of 32 alone would let it through.
  if (ch >= 32 && ch != WXK_DELETE) type(static_cast<unsigned>(ch));
}

bool TypeMaskedKey(const wxKeyEvent& keyDown, const std::function<void(unsigned)>& type) {
  const wxUniChar ch = CharacterTyped(keyDown);
  if (ch == WXK_NONE) return false;
  type(static_cast<unsigned>(ch.GetValue()));
  return true;
}

}  // namespace qrv
