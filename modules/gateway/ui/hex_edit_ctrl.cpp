#include "modules/gateway/ui/hex_edit_ctrl.h"

#include "common/ui/typed_key_refusal.h"
#include "modules/gateway/core/hex_digit_rule.h"

namespace gw::ui {

CHexEditCtrl::CHexEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style) {
  // Judged as the key goes down: a dropped key leaves a selected text as it
  // was. Navigation keys carry no character and keep working.
  qrv::RefuseCharacters(*this, [](wxUniChar c) { return gw::IsHexEditChar(static_cast<int>(c.GetValue())); });
}

}  // namespace gw::ui
