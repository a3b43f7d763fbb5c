// An edit field for hex bytes behind a mask such as "##:##:##:##:##:##":
// typed digits land on the mask's digit places and the separators come by
// themselves. Moving the caret or the selection never changes the text;
// only typing, Delete, Backspace, cut and paste do.
#pragma once

#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "common/core/controls/hex_edit_mask.h"

namespace qrv {

class CHexEdit : public wxTextCtrl {
 public:
  CHexEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = 0);

  bool SetMask(const std::string& mask);
  void SetMaskLength(int digits);
  std::string GetMask() const { return m_mask.GetMask(); }
  void EnableInput(bool on = true) { m_mask.EnableInput(on); }
  void EnableMask(bool on = true) { m_mask.EnableMask(on); }
  void SetHexChars() { m_mask.SetHexChars(); }
  void SetDecimalChars() { m_mask.SetDecimalChars(); }
  void SetOctalChars() { m_mask.SetOctalChars(); }
  void SetIpChars() { m_mask.SetIpChars(); }
  bool SetValidChars(const std::vector<unsigned>& chars);
  bool IsValidChar(unsigned ch) const { return m_mask.IsValidChar(ch); }

  // The edit operations, also reachable from the keyboard and the menu.
  void TypeChar(unsigned ch);
  void DeleteAtCaret();
  void CutSelection();
  void PasteText(const std::string& text);
  void PasteFromClipboard();

 protected:
  // The message of a mask of the wrong length; tests replace it.
  virtual void ShowMaskMessage(const std::string& text);

 private:
  HexEditState State() const;
  void Apply(const std::optional<HexEditState>& next);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);

  HexEditMask m_mask;
};

}  // namespace qrv
