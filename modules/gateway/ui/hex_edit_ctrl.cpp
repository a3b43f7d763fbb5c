#include "modules/gateway/ui/hex_edit_ctrl.h"

#include "modules/gateway/core/hex_digit_rule.h"

namespace gw::ui {

CHexEditCtrl::CHexEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style) {
  Bind(wxEVT_CHAR, &CHexEditCtrl::OnChar, this);
}

void CHexEditCtrl::OnChar(wxKeyEvent& event) {
  const int ch = event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(event.GetUnicodeKey())
                                                   : event.GetKeyCode();
  // Navigation keys carry no character and keep working.
  if (event.GetUnicodeKey() == WXK_NONE || gw::IsHexEditChar(ch)) event.Skip();
}

}  // namespace gw::ui
