// What the lost-input oracle sees (automation/core/typed_input.h
// judges): the text a step typed into an edit or a grid cell and then
// committed, what the control showed before and once typed, whether a box
// came up since, and at the next step what the control shows now.
#pragma once

// wx/weakref.h needs what wx/window.h brings first.
#include <wx/window.h>
#include <wx/weakref.h>

#include <string>

namespace qrv::explore {

class LostInputWatch {
 public:
  // A committed typing: control is an edit, a combo box, an address field
  // (its four boxes read as one) or a grid (then
  // row and column name the cell); where names it for the report.
  void Typed(wxWindow& control, int row, int column, std::string before, std::string entered, std::string where);
  // A box or dialog came up.
  void Told() { m_told = true; }
  // At the next step: the finding when the committed text was lost without
  // a word, else "". Once per typing; nothing when the control is gone or
  // no longer on the screen (its window closed with the commit).
  std::string Check();
  bool Pending() const { return m_pending; }
  // The text an edit, combo box or address field shows, or a grid's cell.
  static std::string Shown(wxWindow& control, int row, int column);

 private:
  wxWeakRef<wxWindow> m_control;
  int m_row = 0;
  int m_column = 0;
  std::string m_before, m_entered, m_where;
  bool m_told = false;
  bool m_pending = false;
};

}  // namespace qrv::explore
