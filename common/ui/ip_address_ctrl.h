// An IPv4 address field of four octet boxes, typed as a desktop's address
// fields are: digits only, three at most; a full box moves on to the next
// one with its text selected, and the '.', blank or Tab the user types next
// is taken as that move (it had moved on twice, and 192.168.1.5 landed as
// 192.0.168.15). '.' in a box with digits moves on; Tab and Shift+Tab move
// between the boxes and leave the field after the last and before the
// first; Backspace at the start of a box goes back to the end of the one
// before. A digit typed into a box showing a lone "0" replaces it. A value
// above 255 is refused with a message and the box keeps what it had (it was
// once made 255 without a word, and a typo became a real address). A pasted
// dotted address fills the four boxes, digits that fit go into their box,
// and any other paste is refused with a box. A change of any box sends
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
  // blank moves on to the next box instead, unless the box was just entered
  // by a move of the field's own.
  bool TakeOctetCharacter(int index, wxUniChar c);
  // The keys that type no character: Tab, Backspace and the arrows cross
  // from box to box.
  void OnOctetKey(int index, wxKeyEvent& key);
  // Whether a paste goes into the box as the toolkit pastes it: never; an
  // address or a part's digits are put in here, anything else is told.
  bool TakePaste(int index, const wxString& pasted);

  enum class Entry { Selected, AtStart, AtEnd };
  void MoveTo(int index, Entry entry);

  // An octet outside its field's range takes the nearest end of it, and the
  // user is told the range: a typed number never changes without a word.
  // True when it changed the octet.
  bool ClampOctet(int index, bool low);
  // An octet above 255: the box goes back to its text from before and the
  // user is told, once the toolkit is done with the change.
  bool RefuseOctet(int index);
  // Shows text in a box once the toolkit is done with the change at hand.
  void Tell(std::string text);
  void ShowOctetText(int index, const wxString& text);
  void SendChange();

  std::array<wxTextCtrl*, 4> m_octets{};
  std::array<wxString, 4> m_accepted;  // each box's text as last taken
  bool m_telling = false;               // a refusal's message is up or queued
  std::array<std::pair<int, int>, 4> m_ranges{{{0, 255}, {0, 255}, {0, 255}, {0, 255}}};
  bool m_updating = false;
  // The box the field moved into by itself after a full one, until the user
  // does anything else there: the '.', blank or Tab that ends the octet the
  // user typed is then that move, not another.
  int m_movedInto = -1;
};

}  // namespace qrv
