#include "common/ui/ip_address_ctrl.h"

#include <wx/msgdlg.h>  // the style flags
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "common/core/net/ipv4_text.h"
#include "common/ui/box_owner.h"
#include "common/ui/text_limit.h"
#include "common/ui/field_leave.h"
#include "common/ui/typed_key_refusal.h"

namespace qrv {

IPAddressCtrl::IPAddressCtrl(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 4; ++i) {
    if (i) row->Add(new wxStaticText(this, wxID_ANY, "."), 0, wxALIGN_CENTER_VERTICAL);
    m_octets[i] = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
    LimitTextChars(m_octets[i], 3);
    // Room for three digits inside the toolkit's own frame and padding.
    const wxSize octet =
        m_octets[i]->GetSizeFromTextSize(m_octets[i]->GetTextExtent("888").x + 2);
    m_octets[i]->SetMinSize(octet);
    m_octets[i]->SetSize(octet);
    m_octets[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { OnOctetText(i); });
    RefuseKeysOfCharacters(*m_octets[i], [this, i](wxUniChar c) { return TakeOctetCharacter(i, c); });
    BindLeaveCheck(*m_octets[i], [this, i] { ClampOctet(i, true); });
    row->Add(m_octets[i], 0);
  }
  SetSizerAndFit(row);
}

bool IPAddressCtrl::TakeOctetCharacter(int index, wxUniChar c) {
  // A dot or blank moves on to the next box, as the user's next octet
  // starts; the box keeps its own text.
  if (c == '.' || c == ' ') {
    if (index < 3 && !m_octets[index]->IsEmpty()) m_octets[index + 1]->SetFocus(), m_octets[index + 1]->SelectAll();
    return false;
  }
  return c >= '0' && c <= '9';
}

void IPAddressCtrl::OnOctetText(int index) {
  if (m_updating) return;
  wxTextCtrl* box = m_octets[index];
  KeepWithinLimit(box);  // three digits, whatever the order of the box's handlers
  if (RefuseOctet(index)) return;
  ClampOctet(index, false);
  m_accepted[index] = box->GetValue();
  if (box->GetValue().length() == 3 && index < 3 && box->HasFocus()) m_octets[index + 1]->SetFocus();
  wxCommandEvent changed(wxEVT_TEXT, GetId());
  changed.SetEventObject(this);
  ProcessWindowEvent(changed);
}

bool IPAddressCtrl::RefuseOctet(int index) {
  const wxString text = m_octets[index]->GetValue();
  // Keys other than digits are dropped as they come; a paste brings them in
  // one piece, and is dropped as they are (":" or "-" had stayed in the box).
  if (std::any_of(text.begin(), text.end(), [](wxUniChar c) { return c < '0' || c > '9'; })) {
    ShowOctetText(index, m_accepted[index]);
    m_octets[index]->SetInsertionPointEnd();
    wxBell();
    return true;
  }
  unsigned long value = 0;
  if (!text.ToULong(&value) || value <= 255) return false;
  ShowOctetText(index, m_accepted[index]);
  m_octets[index]->SetInsertionPointEnd();
  Tell(kOctetRangeMessage);
  return true;
}

void IPAddressCtrl::Tell(std::string text) {
  if (m_telling) return;
  m_telling = true;
  CallAfter([this, text = std::move(text)] {
    m_telling = false;
    // Nothing is told once the window has gone (Cancel, Escape, its close).
    if (!IsShownOnScreen()) return;
    m_telling = true;
    wxWindow* top = wxGetTopLevelParent(this);
    const auto* frame = dynamic_cast<wxTopLevelWindow*>(top);
    ShowMessageBox(text, frame ? frame->GetTitle().utf8_string() : std::string(), wxOK | wxICON_EXCLAMATION, this);
    m_telling = false;
  });
}

void IPAddressCtrl::ShowOctetText(int index, const wxString& text) {
  m_updating = true;
  m_octets[index]->ChangeValue(text);
  m_accepted[index] = text;
  m_updating = false;
}

void IPAddressCtrl::ClampOctet(int index, bool low) {
  wxTextCtrl* box = m_octets[index];
  unsigned long value = 0;
  if (box->IsEmpty() || !box->GetValue().ToULong(&value)) return;
  const auto [bottom, top] = m_ranges[index];
  long clamped = static_cast<long>(std::min<unsigned long>(value, top));
  if (low && clamped < bottom) clamped = bottom;
  if (static_cast<unsigned long>(clamped) == value) return;
  ShowOctetText(index, wxString::Format("%ld", clamped));
  box->SetInsertionPointEnd();
  Tell("Please enter an integer between " + std::to_string(bottom) + " and " + std::to_string(top) + ".");
}

void IPAddressCtrl::SetFieldRange(int field, int low, int high) {
  if (field < 0 || field > 3 || low < 0 || high > 255 || low > high) return;
  m_ranges[field] = {low, high};
}

void IPAddressCtrl::SetAddress(std::uint32_t a) {
  for (int i = 0; i < 4; ++i) ShowOctetText(i, wxString::Format("%u", (a >> (24 - 8 * i)) & 0xFF));
}

std::uint32_t IPAddressCtrl::GetAddress() const {
  std::uint32_t a = 0;
  for (int i = 0; i < 4; ++i) {
    unsigned long v = 0;
    if (!m_octets[i]->GetValue().ToULong(&v) || v > 255) v = 0;
    a = a << 8 | v;
  }
  return a;
}

wxString IPAddressCtrl::GetText() const {
  bool blank = true;
  for (auto* box : m_octets) blank = blank && box->IsEmpty();
  if (blank) return "";
  const std::uint32_t a = GetAddress();
  return wxString::Format("%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
}

void IPAddressCtrl::SetText(const wxString& dotted) {
  wxArrayString parts = wxSplit(dotted, '.');
  for (int i = 0; i < 4; ++i) ShowOctetText(i, i < static_cast<int>(parts.size()) ? parts[i] : "");
}

void IPAddressCtrl::Clear() { SetText(""); }

}  // namespace qrv
