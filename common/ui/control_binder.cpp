/*
 * Carries values between controls and the variables behind them, looking each control up by id at
 * every call. The table functions pick the single-value method by the kind of pointer a row holds.
 * Text takes a longer way: SetByteText records the bytes with the text shown for them, GetByteText
 * hands both to the conversion, and the first refusal waits in m_fault until TakeFault collects
 * it.
 */
#include "common/ui/control_binder.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "common/ui/byte_text.h"
#include "common/ui/ip_address_ctrl.h"

namespace qrv {

void ControlBinder::SetText(int id, const wxString& text) const {
  if (auto* edit = Find<wxTextCtrl>(id)) edit->ChangeValue(text);
}

void ControlBinder::SetByteText(int id, const std::string& bytes) const {
  if (auto* edit = Find<wxTextCtrl>(id)) {
    edit->ChangeValue(ShowDeviceText(bytes));
    // What the edit shows for the bytes (one no code page decodes shows as
    // another character; a text filled beyond the limit shows whole): left
    // so, the bytes go back unchanged.
    m_shown[id] = {bytes, TypedText(edit->GetValue())};
  }
}

void ControlBinder::SetLabel(int id, const wxString& text) const {
  if (auto* label = Find<wxStaticText>(id)) label->SetLabel(text);
}

// With three entries, 0 to 2 select one; 3 or -1 clears the selection.
void ControlBinder::SetSelection(int id, int index) const {
  if (auto* choice = Find<wxChoice>(id))
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : wxNOT_FOUND);
}

void ControlBinder::SetCheck(int id, bool on) const {
  if (auto* box = Find<wxCheckBox>(id)) {
    box->SetValue(on);
  } else if (auto* radio = Find<wxRadioButton>(id)) {
    radio->SetValue(on);
  }
}

void ControlBinder::SetAddress(int id, std::uint32_t address) const {
  if (auto* ip = Find<IPAddressCtrl>(id)) ip->SetAddress(address);
}

void ControlBinder::ReplaceAddress(int id, std::uint32_t address) const {
  // Blank boxes read as 0.0.0.0 but show nothing: a zero address is put in.
  auto* ip = Find<IPAddressCtrl>(id);
  if (ip && (ip->GetAddress() != address || ip->GetText().empty())) ip->SetAddress(address);
}

void ControlBinder::Show(int id, bool shown) const {
  if (wxWindow* control = m_window.FindWindow(id)) control->Show(shown);
}

bool ControlBinder::GetByteText(int id, std::string& bytes) const {
  auto* edit = Find<wxTextCtrl>(id);
  // A missing edit counts as taken; false here would make Take report a refusal with no fault
  // recorded behind it.
  if (!edit) return true;
  // An edit never filled through SetByteText has no record and is compared with empty text and
  // empty bytes.
  const auto shown = m_shown.find(id);
  const std::size_t limit = DeviceByteLimit(edit);
  const TextFault fault =
      TakeTypedText(TypedText(edit->GetValue()), shown != m_shown.end() ? shown->second.text : "",
                    shown != m_shown.end() ? shown->second.bytes : "", limit, DeviceCodePage(),
                    bytes);
  if (fault == TextFault::None) return true;
  // An earlier fault still waiting is kept, so after several refusals the caller is led to the
  // first field, not the last.
  if (!m_fault) m_fault = TextFaultAt{id, fault, limit};
  return false;
}

void ControlBinder::GetSelection(int id, int& index) const {
  // Without the test, wxNOT_FOUND (-1) would be stored as an index.
  if (auto* choice = Find<wxChoice>(id); choice && choice->GetSelection() != wxNOT_FOUND)
    index = choice->GetSelection();
}

void ControlBinder::GetCheck(int id, bool& on) const {
  if (auto* box = Find<wxCheckBox>(id)) on = box->GetValue();
}

void ControlBinder::GetAddress(int id, std::uint32_t& address) const {
  if (auto* ip = Find<IPAddressCtrl>(id)) address = ip->GetAddress();
}

void ControlBinder::Put(std::span<const BoundValue> values) const {
  for (const BoundValue& v : values) {
    // get_if gives the address of the pointer held in the row, hence the double dereference; that
    // pointer must not be null.
    if (auto* text = std::get_if<std::string*>(&v.value)) SetByteText(v.id, **text);
    else if (auto* index = std::get_if<int*>(&v.value)) SetSelection(v.id, **index);
    else if (auto* on = std::get_if<bool*>(&v.value)) SetCheck(v.id, **on);
    else if (auto* address = std::get_if<std::uint32_t*>(&v.value)) SetAddress(v.id, **address);
  }
}

bool ControlBinder::Take(std::span<const BoundValue> values) const {
  bool taken = true;
  for (const BoundValue& v : values) {
    // GetByteText stands before the && so that it runs even after a refusal; the other way round,
    // short-circuiting would skip every later text.
    if (auto* text = std::get_if<std::string*>(&v.value)) taken = GetByteText(v.id, **text) && taken;
    else if (auto* index = std::get_if<int*>(&v.value)) GetSelection(v.id, **index);
    else if (auto* on = std::get_if<bool*>(&v.value)) GetCheck(v.id, **on);
    else if (auto* address = std::get_if<std::uint32_t*>(&v.value)) GetAddress(v.id, **address);
  }
  return taken;
}

void ControlBinder::Replace(std::span<const BoundValue> values) const {
  for (const BoundValue& v : values) {
    // Other kinds go through Put as a table of one row, which keeps the order of the rows.
    if (auto* address = std::get_if<std::uint32_t*>(&v.value)) ReplaceAddress(v.id, **address);
    else Put({&v, 1});
  }
}

bool ControlBinder::TakeUntilRefused(std::span<const BoundValue> values) const {
  // Nothing is rolled back: when the third row is refused, the first two have already written
  // their values.
  for (const BoundValue& v : values)
    if (!Take({&v, 1})) return false;
  return true;
}

std::optional<ControlBinder::TextFaultAt> ControlBinder::TakeFault() const {
  // The exchange empties m_fault; moving from an optional would leave it engaged, and no later
  // fault could be recorded.
  return std::exchange(m_fault, std::nullopt);
}

void ControlBinder::FocusEdit(int id) const {
  if (auto* edit = Find<wxTextCtrl>(id)) {
    edit->SetFocus();
    edit->SelectAll();
  }
}

}  // namespace qrv
