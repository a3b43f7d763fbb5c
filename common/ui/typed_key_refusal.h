// A field that refuses some typed characters (digits only, a mask) judges
// each one as its key goes down. GTK's entry takes the selected text away
// before the toolkit asks the field about the character typed over it, so
// a character refused only then left the field emptied: a digits field's
// "4", selected and typed over with a letter, vanished without a word, and
// its leave check then put some other value back.
#pragma once

#include <wx/textctrl.h>

#include <functional>

namespace qrv {

// Whether the field takes character at its caret, over its selection. It
// may act on a character it refuses (move the focus on): it is asked once
// for those, and perhaps twice for one it takes.
using TakesCharacter = std::function<bool(wxUniChar character)>;

// A key whose character takes() refuses never reaches the field (nor GTK):
// the field's text and selection stay. Keys with Ctrl or Alt, and those
// that type no character (arrows, Backspace, Delete), go on as ever.
void RefuseKeysOfCharacters(wxTextCtrl& field, TakesCharacter takes);

// The same for a field whose text validator filters its characters
// (wxFILTER_DIGITS and the like): a character it refuses on its own, and
// a paste holding one.
void RefuseKeysTheValidatorRefuses(wxTextCtrl& field);
// The same for every such field inside window (a settings page once its
// controls are made).
void RefuseKeysTheValidatorsRefuse(wxWindow& window);

// Whether a key event types a character that takes() refuses; false for
// the keys above that go on as ever.
bool CharacterRefused(const wxKeyEvent& key, const TakesCharacter& takes);

// The character a key event types, as its key goes down too; WXK_NONE for
// the keys above that go on as ever. A field that types its characters
// itself (a mask's places) does so at the key's going down, for the same
// reason as a refusal.
wxUniChar CharacterTyped(const wxKeyEvent& key);

// Whether a key may change a field's text: a character (taken or refused),
// Backspace, Delete or a Ctrl chord with a letter (cut, paste, undo); not
// a modifier alone, nor a key that moves the caret or leaves the field.
bool KeyEditsText(const wxKeyEvent& key);

// Whether the field takes text pasted over its selection.
using TakesText = std::function<bool(const wxString& text)>;

// A paste whose text takes() refuses never reaches the field: its text and
// selection stay, as for a refused key.
void RefusePastes(wxTextCtrl& field, TakesText takes);

// Keys as RefuseKeysOfCharacters, and a paste holding a character takes()
// refuses, for a field whose characters stand each on its own (digits, hex
// digits): takes() is asked about every pasted one and must not act.
void RefuseCharacters(wxTextCtrl& field, TakesCharacter takes);

}  // namespace qrv
