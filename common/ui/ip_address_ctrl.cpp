#include "common/ui/ip_address_ctrl.h"

#include <wx/msgdlg.h>  // the style flags
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "common/core/net/ipv4_paste.h"
#include "common/core/net/ipv4_text.h"
#include "common/ui/box_owner.h"
#include "common/ui/text_limit.h"
#include "common/ui/field_leave.h"
#include "common/ui/typed_key_refusal.h"

namespace qrv {
namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

std::string RangeMessage(int bottom, int top) {
  return "Please enter an integer between " + std::to_string(bottom) + " and " + std::to_string(top) + ".";
}

}  // namespace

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
    m_octets[i]->Bind(wxEVT_KEY_DOWN, [this, i](wxKeyEvent& key) { OnOctetKey(i, key); });
    RefusePastes(*m_octets[i], [this, i](const wxString& pasted) { return TakePaste(i, pasted); });
    // A click, or any way out of the box, ends the field's own move into it.
    m_octets[i]->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& click) {
      m_movedInto = -1;
      click.Skip();
    });
    m_octets[i]->Bind(wxEVT_KILL_FOCUS, [this, i](wxFocusEvent& event) {
      if (m_movedInto == i) m_movedInto = -1;
      event.Skip();
    });
    BindLeaveCheck(*m_octets[i], [this, i] { ClampOctet(i, true); });
    row->Add(m_octets[i], 0);
  }
  SetSizerAndFit(row);
}

bool IPAddressCtrl::TakeOctetCharacter(int index, wxUniChar c) {
  wxTextCtrl* box = m_octets[index];
  const bool movedHere = m_movedInto == index;
  if (c == '.' || c == ' ') {
    // The end of the octet the user typed: the field has moved on already
    // when that octet was full; else the next octet starts.
    if (movedHere) {
      m_movedInto = -1;
      return false;
    }
    if (index < 3 && !box->IsEmpty()) MoveTo(index + 1, Entry::Selected);
    return false;
  }
  if (!IsDigit(c)) return false;
  m_movedInto = -1;
  // A lone 0 is a place holder, not a leading digit: "0" clicked into and
  // typed "10" over is 10, not 010.
  long from = 0, to = 0;
  box->GetSelection(&from, &to);
  if (box->GetValue() == "0" && from == to) {
    ShowOctetText(index, "");
    box->SetInsertionPoint(0);
  }
  return true;
}

void IPAddressCtrl::OnOctetKey(int index, wxKeyEvent& key) {
  const int code = key.GetKeyCode();
  const bool plain = !key.ControlDown() && !key.AltDown() && !key.ShiftDown();
  wxTextCtrl* box = m_octets[index];
  long from = 0, to = 0;
  box->GetSelection(&from, &to);
  const bool caretOnly = from == to;
  const long end = box->GetLastPosition();
  if (code == WXK_TAB && !key.ControlDown() && !key.AltDown()) {
    const bool movedHere = m_movedInto == index;
    m_movedInto = -1;
    if (key.ShiftDown()) {
      if (index > 0) return MoveTo(index - 1, Entry::Selected);
    } else {
      if (movedHere) return;  // taken as the move the field made itself
      if (index < 3) return MoveTo(index + 1, Entry::Selected);
    }
    return key.Skip();  // on out of the field
  }
  if (CharacterTyped(key) != WXK_NONE) return key.Skip();  // TakeOctetCharacter's
  if (code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT) m_movedInto = -1;
  if (code == WXK_BACK && index > 0 && caretOnly && from == 0) return MoveTo(index - 1, Entry::AtEnd);
  if ((code == WXK_LEFT || code == WXK_NUMPAD_LEFT) && plain && index > 0 && caretOnly && from == 0)
    return MoveTo(index - 1, Entry::AtEnd);
  if ((code == WXK_RIGHT || code == WXK_NUMPAD_RIGHT) && plain && index < 3 && caretOnly && from == end)
    return MoveTo(index + 1, Entry::AtStart);
  key.Skip();
}

void IPAddressCtrl::MoveTo(int index, Entry entry) {
  wxTextCtrl* box = m_octets[index];
  box->SetFocus();
  if (entry == Entry::Selected)
    box->SelectAll();
  else
    box->SetInsertionPoint(entry == Entry::AtStart ? 0 : box->GetLastPosition());
}

bool IPAddressCtrl::TakePaste(int index, const wxString& pasted) {
  wxTextCtrl* box = m_octets[index];
  long from = 0, to = 0;
  box->GetSelection(&from, &to);
  m_movedInto = -1;
  const Ipv4Paste paste = ReadIpv4Paste(pasted.utf8_string(), box->GetValue().utf8_string(),
                                        static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  switch (paste.kind) {
    case Ipv4Paste::Kind::Nothing:
      break;
    case Ipv4Paste::Kind::Neither:
      Tell(NotAnIpv4AddressMessage(pasted.utf8_string()));
      break;
    case Ipv4Paste::Kind::PartTooLarge:
      Tell(kOctetRangeMessage);
      break;
    case Ipv4Paste::Kind::Part: {
      // As typed: the box's own change, checked against its range; the
      // caret after the pasted digits unless a full box moved on.
      const long inserted = static_cast<long>(paste.part.size()) - (box->GetLastPosition() - (to - from));
      box->SetValue(wxString::FromUTF8(paste.part));
      if (box->HasFocus() && box->GetValue() == wxString::FromUTF8(paste.part)) box->SetInsertionPoint(from + inserted);
      break;
    }
    case Ipv4Paste::Kind::Address: {
      // A whole address lands whole or not at all.
      for (int i = 0; i < 4; ++i) {
        const auto [bottom, top] = m_ranges[i];
        const int octet = paste.octets[static_cast<std::size_t>(i)];
        if (octet < bottom || octet > top) {
          Tell(RangeMessage(bottom, top));
          return false;
        }
      }
      for (int i = 0; i < 4; ++i) ShowOctetText(i, wxString::Format("%d", paste.octets[static_cast<std::size_t>(i)]));
      MoveTo(3, Entry::AtEnd);
      SendChange();
      break;
    }
  }
  return false;  // never the toolkit's own paste
}

void IPAddressCtrl::OnOctetText(int index) {
  if (m_updating) return;
  wxTextCtrl* box = m_octets[index];
  KeepWithinLimit(box);  // three digits, whatever the order of the box's handlers
  if (RefuseOctet(index)) return;
  const bool clamped = ClampOctet(index, false);
  m_accepted[index] = box->GetValue();
  // A full octet moves on, unless the user is being told about it.
  if (!clamped && box->GetValue().length() == 3 && index < 3 && box->HasFocus()) {
    MoveTo(index + 1, Entry::Selected);
    m_movedInto = index + 1;
  }
  SendChange();
}

void IPAddressCtrl::SendChange() {
  wxCommandEvent changed(wxEVT_TEXT, GetId());
  changed.SetEventObject(this);
  ProcessWindowEvent(changed);
}

bool IPAddressCtrl::RefuseOctet(int index) {
  const wxString text = m_octets[index]->GetValue();
  // Keys other than digits are dropped as they come, and pastes are judged
  // before they land; anything else is dropped as they are.
  if (std::any_of(text.begin(), text.end(), [](wxUniChar c) { return !IsDigit(c); })) {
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

bool IPAddressCtrl::ClampOctet(int index, bool low) {
  wxTextCtrl* box = m_octets[index];
  unsigned long value = 0;
  if (box->IsEmpty() || !box->GetValue().ToULong(&value)) return false;
  const auto [bottom, top] = m_ranges[index];
  long clamped = static_cast<long>(std::min<unsigned long>(value, top));
  if (low && clamped < bottom) clamped = bottom;
  if (static_cast<unsigned long>(clamped) == value) return false;
  ShowOctetText(index, wxString::Format("%ld", clamped));
  box->SetInsertionPointEnd();
  Tell(RangeMessage(bottom, top));
  return true;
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
