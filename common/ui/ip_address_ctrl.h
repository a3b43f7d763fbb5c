// An IPv4 address field of four octet boxes: digits only, at most 255 each
// (a larger value becomes 255), a full box or '.' moves to the next one.
// A change of any box sends wxEVT_TEXT with the control's id. Shared by
// the host's dialogs and the modules' pages.
#pragma once

#include <wx/panel.h>
#include <wx/textctrl.h>

#include <array>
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
  // Limits of one box (0-3): a larger value becomes the top, a smaller one
  // the bottom when the box is left; blank stays blank.
  void SetFieldRange(int field, int low, int high);

 private:
  void OnOctetText(int index);
  void OnOctetChar(int index, wxKeyEvent& event);

  void ClampOctet(int index, bool low);

  std::array<wxTextCtrl*, 4> m_octets{};
  std::array<std::pair<int, int>, 4> m_ranges{{{0, 255}, {0, 255}, {0, 255}, {0, 255}}};
  bool m_updating = false;
};

}  // namespace qrv
