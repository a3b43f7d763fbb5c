// The masked edit for addresses of hex groups separated by colons: MAC
// addresses with the default mask, longer addresses with a longer one.
// Typing always follows the mask; Insert is ignored; Delete and Ctrl+X
// clear the selection, Ctrl+C copies, Ctrl+V pastes over the mask.
#pragma once

#include <wx/textctrl.h>

#include <string>

#include "common/core/controls/mac_addr_mask.h"

namespace qrv {

class CMACAddrEdit : public wxTextCtrl {
 public:
  CMACAddrEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

  // False, silently, for a mask the control does not take.
  bool SetMask(const std::string& mask);
  const std::string& GetMask() const { return m_mask.GetMask(); }

  // The edit operations, also reachable from the keyboard and the menu.
  void TypeChar(unsigned ch);
  void CutSelection();
  void PasteText(const std::string& text);

 private:
  qrv::HexEditState State() const;
  void Apply(const std::optional<qrv::HexEditState>& next);
  void PasteFromClipboard();
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);

  qrv::MacAddrMask m_mask;
};

}  // namespace qrv
