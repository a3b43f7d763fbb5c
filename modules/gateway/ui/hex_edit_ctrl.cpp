#include "modules/gateway/ui/hex_edit_ctrl.h"

#include <algorithm>

#include "common/ui/typed_key_refusal.h"
#include "modules/gateway/core/hex_digit_rule.h"

namespace gw::ui {

CHexEditCtrl::CHexEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style) {
  const auto takes = [](wxUniChar c) { return gw::IsHexEditChar(static_cast<int>(c.GetValue())); };
  // Judged as the key goes down: a dropped key leaves a selected text as it
  // was. Navigation keys carry no character and keep working.
  qrv::RefuseKeysOfCharacters(*this, takes);
  qrv::RefusePastes(*this, [takes](const wxString& text) { return std::all_of(text.begin(), text.end(), takes); });
}

}  // namespace gw::ui
