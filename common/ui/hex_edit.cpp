/*
 * A text box whose edits go through a mask. Typing, deleting, cutting and pasting each take the
 * control's text and selection as one state, pass it to m_mask, and write the state that comes
 * back to the control. A new mask or a new set of valid characters empties the box. A key is
 * offered to OnKeyDown first, and OnChar sees it only if that handler skips it.
 */
#include "common/ui/hex_edit.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>  // the style flags

#include "common/ui/box_owner.h"
#include "common/ui/clipboard_text.h"
#include "common/ui/masked_char.h"

namespace qrv {
namespace {

// The control's positions hold characters up to 0xFF, one each (the free
// text of a disabled mask too): the text travels as Latin-1.
wxString PositionsToWx(const std::string& s) { return wxString(s.c_str(), wxConvISO8859_1); }

// One byte for each character, so the control's selection positions also index the string. U+00E9
// becomes byte 0xE9, while U+20AC lies above 0xFF and becomes '?'.
std::string WxToPositions(const wxString& text) {
  std::string out;
  for (wxUniChar c : text) out += c.GetValue() <= 0xFF ? static_cast<char>(c.GetValue()) : '?';
  return out;
}

bool IsNavigationKey(int code) {
  switch (code) {
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN: case WXK_HOME: case WXK_END:
    case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_TAB: case WXK_RETURN: case WXK_ESCAPE:
    case WXK_NUMPAD_LEFT: case WXK_NUMPAD_RIGHT: case WXK_NUMPAD_UP: case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_HOME: case WXK_NUMPAD_END: case WXK_NUMPAD_PAGEUP: case WXK_NUMPAD_PAGEDOWN:
    case WXK_NUMPAD_TAB: case WXK_NUMPAD_ENTER:
      return true;
    default:
      return false;
  }
}

}  // namespace

CHexEdit::CHexEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, style) {
  Bind(wxEVT_KEY_DOWN, &CHexEdit::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CHexEdit::OnChar, this);
  // The toolkit's own menu and shortcuts for cut and paste come here too.
  Bind(wxEVT_TEXT_CUT, [this](wxClipboardTextEvent&) { CutSelection(); });
  // Neither handler skips its event, so the toolkit does not cut or paste by itself as well and
  // bypass the mask.
  Bind(wxEVT_TEXT_PASTE, [this](wxClipboardTextEvent&) { PasteFromClipboard(); });
}

// On failure the box keeps its text, and only a length out of range shows a message.
bool CHexEdit::SetMask(const std::string& mask) {
  switch (m_mask.SetMask(mask)) {
    case HexMaskResult::LengthOutOfRange:
      ShowMaskMessage(kHexMaskLengthMessage);
      return false;
    case HexMaskResult::NoDigitPosition:
      return false;
    case HexMaskResult::Ok:
      break;
  }
  // ChangeValue, unlike SetValue, sends no text event.
  ChangeValue(wxEmptyString);
  return true;
}

// A negative count is taken as 0, since converted to the string's unsigned size it would be huge.
void CHexEdit::SetMaskLength(int digits) {
  SetMask(std::string(digits > 0 ? digits : 0, '#'));
}

bool CHexEdit::SetValidChars(const std::vector<unsigned>& chars) {
  if (!m_mask.SetValidChars(chars)) return false;
  ChangeValue(wxEmptyString);
  return true;
}

void CHexEdit::ShowMaskMessage(const std::string& text) {
  ShowMessageBox(text, wxTheApp->GetAppDisplayName().utf8_string(), wxOK, this);
}

HexEditState CHexEdit::State() const {
  long from = 0, to = 0;
  GetSelection(&from, &to);
  return {WxToPositions(GetValue()), static_cast<int>(from), static_cast<int>(to)};
}

// No state means no change: text, caret and selection stay. The selection is set after the text
// because replacing the text moves the caret.
void CHexEdit::Apply(const std::optional<HexEditState>& next) {
  if (!next) return;
  ChangeValue(PositionsToWx(next->text));
  // Scrolled first: GTK shows a position by putting the caret there, which
  // took a paste's or a cut's selection away.
  ShowPosition(next->selEnd);
  SetSelection(next->selStart, next->selEnd);
}

void CHexEdit::TypeChar(unsigned ch) { Apply(m_mask.Type(State(), ch)); }

void CHexEdit::DeleteAtCaret() { Apply(m_mask.Delete(State())); }

void CHexEdit::CutSelection() {
  // Cut keeps what it removes on the clipboard, as a user expects.
  if (!m_mask.InputEnabled()) return;
  const HexEditState state = State();
  // With nothing selected the clipboard keeps what it held.
  if (state.selStart == state.selEnd) return;
  // Copied before Apply, which replaces the text and the selection Copy reads.
  Copy();
  Apply(m_mask.Clear(state));
}

void CHexEdit::PasteText(const std::string& text) { Apply(m_mask.Paste(State(), text)); }

void CHexEdit::PasteFromClipboard() {
  if (const auto text = qrv::ClipboardText()) PasteText(WxToPositions(*text));
}

void CHexEdit::OnKeyDown(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const bool ctrl = event.ControlDown();
  if (code == WXK_SHIFT || (code == WXK_INSERT && !ctrl && !event.ShiftDown())) return;
  // Ctrl is tested before Shift, so Ctrl+Shift+Insert copies rather than pastes.
  if (ctrl && (code == 'C' || code == WXK_INSERT)) {
    Copy();
  } else if ((ctrl && code == 'V') || (event.ShiftDown() && code == WXK_INSERT)) {
    PasteFromClipboard();
  } else if (ctrl && code == 'X') {
    CutSelection();
  } else if (code == WXK_DELETE || code == WXK_NUMPAD_DELETE) {
    if (event.ShiftDown())
      CutSelection();
    else
      DeleteAtCaret();
  } else if (code == WXK_BACK) {
    // Backspace goes to the mask as character 8, by the same path as typed characters.
    TypeChar(8);
  } else if (!TypeMaskedKey(event, [this](unsigned ch) { TypeChar(ch); })) {
    event.Skip();  // navigation goes on; OnChar decides
  }
}

void CHexEdit::OnChar(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (IsNavigationKey(code)) {
    event.Skip();
    return;
  }
  TypeMaskedChar(event, [this](unsigned ch) { TypeChar(ch); });
}

}  // namespace qrv
