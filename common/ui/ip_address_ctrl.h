// An IPv4 address field of four octet boxes: digits only, three at most; a
// value above 255 is refused with a message and the box keeps what it had
// (it was once made 255 without a word, and a typo became a real address).
// A full box or '.' moves to the next one. A change of any box sends
// wxEVT_TEXT with the control's id. Shared by the host's dialogs and the
// modules' pages.
#pragma once

#include <wx/panel.h>
#include <wx/textctrl.h>

#include <array>
#include <string>
#include <cstdint>
#include <utility>

namespace qrv {

class IPAddressCtrl : public wxPanel {
 public:
  IPAddressCtrl(wxWindow* parent, wxWindowID id);

  void SetAddress(std::uint32_t hostOrder);
  std::uint32_t GetAddress() const;  // blank boxes count as 0
  wxString GetText() const;          // dotted; "" when all boxes are blank
  void SetText(const wxString& dotted);
  void Clear();
  // Limits of one box (0-3) inside 0-255: a larger value (up to 255)
  // becomes the top, a smaller one the bottom when the box is left; blank
  // stays blank.
  void SetFieldRange(int field, int low, int high);

 private:
  void OnOctetText(int index);
  // Whether a typed character goes into the octet box (digits); a dot or
  // blank moves on to the next box instead.
  bool TakeOctetCharacter(int index, wxUniChar c);

  // An octet outside its field's range takes the nearest end of it, and the
  // user is told the range: a typed number never changes without a word.
  void ClampOctet(int index, bool low);
  // An octet above 255: the box goes back to its text from before and the
  // user is told, once the toolkit is done with the change.
  bool RefuseOctet(int index);
  // Shows text in a box once the toolkit is done with the change at hand.
  void Tell(std::string text);
  void ShowOctetText(int index, const wxString& text);

  std::array<wxTextCtrl*, 4> m_octets{};
  std::array<wxString, 4> m_accepted;  // each box's text as last taken
  bool m_telling = false;               // a refusal's message is up or queued
  std::array<std::pair<int, int>, 4> m_ranges{{{0, 255}, {0, 255}, {0, 255}, {0, 255}}};
  bool m_updating = false;
};

}  // namespace qrv
