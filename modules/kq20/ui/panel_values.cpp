/*
 * Moves single values between page members and the controls found by id. Each Put and Take goes
 * through Find, so a missing control or one of an unexpected type changes nothing.
 */
#include "modules/kq20/ui/panel_values.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/byte_text.h"
#include "common/ui/ip_address_ctrl.h"

namespace kq20::ui {

// The dynamic_cast turns both a wrong type and a null from FindWindow into null.
template <class Control>
Control* Find(wxWindow* panel, int id) {
  return dynamic_cast<Control*>(panel->FindWindow(id));
}

void PutText(wxWindow* panel, int id, const std::string& value) {
  // ChangeValue, unlike SetValue, raises no text event.
  if (auto* c = Find<wxTextCtrl>(panel, id)) c->ChangeValue(qrv::ByteTextToWx(value));
  else if (auto* s = Find<wxStaticText>(panel, id)) s->SetLabel(qrv::ByteTextToWx(value));
}

void TakeText(wxWindow* panel, int id, std::string& value) {
  if (auto* c = Find<wxTextCtrl>(panel, id)) value = qrv::WxToByteText(c->GetValue());
}

// An index outside the list clears the selection: with three entries, 3 selects none.
void PutChoice(wxWindow* panel, int id, int index) {
  if (auto* c = Find<wxChoice>(panel, id))
    c->SetSelection(index >= 0 && index < static_cast<int>(c->GetCount()) ? index : wxNOT_FOUND);
}

// No selection leaves index as it was, so a value the list could not show survives.
void TakeChoice(wxWindow* panel, int id, int& index) {
  if (auto* c = Find<wxChoice>(panel, id); c && c->GetSelection() != wxNOT_FOUND) index = c->GetSelection();
}

void PutCheck(wxWindow* panel, int id, bool checked) {
  if (auto* c = Find<wxCheckBox>(panel, id)) c->SetValue(checked);
}

void TakeCheck(wxWindow* panel, int id, bool& checked) {
  if (auto* c = Find<wxCheckBox>(panel, id)) checked = c->GetValue();
}

void PutAddress(wxWindow* panel, int id, std::uint32_t hostOrder) {
  if (auto* c = Find<qrv::IPAddressCtrl>(panel, id); c && c->GetAddress() != hostOrder)
    c->SetAddress(hostOrder);
}

void TakeAddress(wxWindow* panel, int id, std::uint32_t& hostOrder) {
  if (auto* c = Find<qrv::IPAddressCtrl>(panel, id)) hostOrder = c->GetAddress();
}

}  // namespace kq20::ui
