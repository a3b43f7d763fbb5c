#include "common/ui/mac_addr_edit_ctrl.h"

#include <wx/clipbrd.h>

#include "common/ui/byte_text.h"
#include "common/ui/clipboard_text.h"
#include "common/ui/masked_char.h"

namespace qrv {
CMACAddrEdit::CMACAddrEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, style) {
  Bind(wxEVT_KEY_DOWN, &CMACAddrEdit::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CMACAddrEdit::OnChar, this);
  // The toolkit's own menu for cut and paste comes here too.
  Bind(wxEVT_TEXT_CUT, [this](wxClipboardTextEvent&) { CutSelection(); });
  Bind(wxEVT_TEXT_PASTE, [this](wxClipboardTextEvent&) { PasteFromClipboard(); });
}

bool CMACAddrEdit::SetMask(const std::string& mask) {
  if (!m_mask.SetMask(mask)) return false;
  ChangeValue(wxEmptyString);
  return true;
}

qrv::HexEditState CMACAddrEdit::State() const {
  long from = 0, to = 0;
  GetSelection(&from, &to);
  return {qrv::MaskInputText(GetValue()), static_cast<int>(from), static_cast<int>(to)};
}

void CMACAddrEdit::Apply(const std::optional<qrv::HexEditState>& next) {
  if (!next) return;
  // SetValue, not ChangeValue: the page counts an edit as a change.
  SetValue(wxString::FromUTF8(next->text));  // the mask keeps it ASCII
  // Scrolled first: GTK shows a position by putting the caret there, which
  // took a paste's or a cut's selection away.
  ShowPosition(next->selEnd);
  SetSelection(next->selStart, next->selEnd);
}

void CMACAddrEdit::TypeChar(unsigned ch) { Apply(m_mask.Type(State(), ch)); }

// Cutting clears as Delete does and leaves the clipboard alone.
void CMACAddrEdit::CutSelection() { Apply(m_mask.Clear(State())); }

void CMACAddrEdit::PasteText(const std::string& text) { Apply(m_mask.Paste(State(), text)); }

void CMACAddrEdit::PasteFromClipboard() {
  if (const auto text = qrv::ClipboardText()) PasteText(qrv::MaskInputText(*text));
}

void CMACAddrEdit::OnKeyDown(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const bool ctrl = event.ControlDown();
  if (code == WXK_INSERT || code == WXK_NUMPAD_INSERT) return;
  if (code == WXK_DELETE || code == WXK_NUMPAD_DELETE || (ctrl && code == 'X')) {
    CutSelection();
  } else if (ctrl && code == 'C') {
    Copy();
  } else if (ctrl && code == 'V') {
    PasteFromClipboard();
  } else if (code == WXK_BACK) {
    TypeChar(8);
  } else if (!TypeMaskedKey(event, [this](unsigned ch) { TypeChar(ch); })) {
    event.Skip();  // navigation goes on; OnChar decides
  }
}

void CMACAddrEdit::OnChar(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (code == WXK_TAB || code == WXK_RETURN || code == WXK_ESCAPE || code >= WXK_START ||
      code == WXK_NUMPAD_ENTER) {
    event.Skip();
    return;
  }
  TypeMaskedChar(event, [this](unsigned ch) { TypeChar(ch); });
}

}  // namespace qrv
