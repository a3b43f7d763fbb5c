// What the refused-edit oracle sees (automation/core/refused_edit.h
// judges): a text typed into a grid cell and committed, whether a message
// box came up before the next step, and once that box has closed and the
// grid has settled, where the grid's editor is and what the cell shows.
// A list's in-place edit (ListAdapter) is not watched: a list ends a
// refused edit with the row's old text, as a list control does, and the
// lost-input oracle judges it with the box.
#pragma once

// wx/weakref.h needs what wx/window.h brings first.
#include <wx/grid.h>
#include <wx/weakref.h>

#include <string>

namespace qrv::explore {

class GridRefusalWatch {
 public:
  // A committed typing into the grid's cell; where names it for the report.
  void Committed(wxGrid& grid, int row, int column, std::string entered, std::string where);
  // A commit not to be judged: the one watched before it is over too.
  void Forget() { m_state = State::Idle; }
  // A message box came up.
  void BoxShown();
  // Before each step, with whether a message box is up now: the finding
  // once the box that answered the commit has closed, the program has done
  // what it queued as the box went, and the edit was lost; else "".
  // Nothing when no box came up by the step after the commit, or when the
  // grid is gone, hidden or no longer to be edited.
  std::string Check(bool boxUp);
  // The box has just gone: the grid opens its editor again from work it
  // queued behind the box's loop, which may run after the step the walk
  // queued meanwhile. The walk takes no step until the next check.
  bool Settling() const { return m_state == State::Settling; }

 private:
  enum class State { Idle, Committed, Refused, Settling };
  wxWeakRef<wxGrid> m_grid;
  int m_row = 0, m_column = 0;
  std::string m_entered, m_where;
  bool m_boxShown = false;
  State m_state = State::Idle;
};

}  // namespace qrv::explore
