#include "common/ui/typed_key_refusal.h"

#include <wx/valtext.h>

#include <algorithm>

#include "common/ui/clipboard_text.h"
#include "common/ui/toolkit/key_values.h"

namespace qrv {
namespace {

// The character a key-down (or the hook before it) types: GTK's key value
// (with its shift level) as a character; a key event from elsewhere
// carries its character itself.
wxUniChar TypedCharacter(const wxKeyEvent& key) {
  if (key.GetEventType() == wxEVT_KEY_DOWN || key.GetEventType() == wxEVT_CHAR_HOOK) {
    if (key.GetRawKeyCode() == 0) return 0;
    return static_cast<wxUniChar::value_type>(toolkit::KeyValueCharacter(key.GetRawKeyCode()));
  }
  return key.GetUnicodeKey();
}

}  // namespace

wxUniChar CharacterTyped(const wxKeyEvent& key) {
  if (key.ControlDown() || key.AltDown()) return WXK_NONE;
  const wxUniChar c = TypedCharacter(key);
  if (c < ' ' || c == WXK_DELETE) return WXK_NONE;
  return c;
}

bool CharacterRefused(const wxKeyEvent& key, const TakesCharacter& takes) {
  const wxUniChar c = CharacterTyped(key);
  return c != WXK_NONE && !takes(c);
}

bool KeyEditsText(const wxKeyEvent& key) {
  const int code = key.GetKeyCode();
  if (code == WXK_BACK || code == WXK_DELETE || code == WXK_NUMPAD_DELETE) return true;
  if (key.ControlDown() && !key.AltDown()) return code >= 'A' && code <= 'Z';
  return CharacterTyped(key) != WXK_NONE;
}

void RefuseKeysOfCharacters(wxTextCtrl& field, TakesCharacter takes) {
  // At the key's going down, before GTK sees it; the character event stays
  // for keys that reach the field another way (sent as events).
  auto judge = [takes = std::move(takes)](wxKeyEvent& key) {
    if (!CharacterRefused(key, takes)) key.Skip();
  };
  field.Bind(wxEVT_KEY_DOWN, judge);
  field.Bind(wxEVT_CHAR, judge);
}

void RefusePastes(wxTextCtrl& field, TakesText takes) {
  field.Bind(wxEVT_TEXT_PASTE, [takes = std::move(takes)](wxClipboardTextEvent& paste) {
    if (takes(ClipboardText().value_or(wxString()))) paste.Skip();
  });
}

void RefuseCharacters(wxTextCtrl& field, TakesCharacter takes) {
  RefusePastes(field, [takes](const wxString& text) { return std::all_of(text.begin(), text.end(), takes); });
  RefuseKeysOfCharacters(field, std::move(takes));
}

void RefuseKeysTheValidatorRefuses(wxTextCtrl& field) {
  RefuseCharacters(field, [&field](wxUniChar c) {
    const auto* validator = dynamic_cast<const wxTextValidator*>(field.GetValidator());
    return !validator || validator->IsValid(wxString(c)).empty();
  });
}

void RefuseKeysTheValidatorsRefuse(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    auto* field = dynamic_cast<wxTextCtrl*>(child);
    if (field && dynamic_cast<const wxTextValidator*>(field->GetValidator())) {
      RefuseKeysTheValidatorRefuses(*field);
    }
    RefuseKeysTheValidatorsRefuse(*child);
  }
}

}  // namespace qrv
