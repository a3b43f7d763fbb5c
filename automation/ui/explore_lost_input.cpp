/*
 * Watches one committed typing at a time: Typed stores it and arms the watch, and the next Check
 * disarms it and compares what the control shows by then with the stored texts. A second Typed
 * before that Check replaces the first.
 */
#include "automation/ui/explore_lost_input.h"

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "automation/core/typed_input.h"
#include "automation/ui/explore_address_field.h"

namespace qrv::explore {

void LostInputWatch::Typed(wxWindow& control, int row, int column, std::string before, std::string entered,
                       std::string where) {
  m_control = &control;
  m_row = row;
  m_column = column;
  m_before = std::move(before);
  m_entered = std::move(entered);
  m_where = std::move(where);
  // A box from before this call no longer counts, so a caller that knows of one must call Told
  // again afterwards.
  m_told = false;
  m_pending = true;
}

std::string LostInputWatch::Shown(wxWindow& control, int row, int column) {
  if (auto* combo = dynamic_cast<wxComboBox*>(&control)) return combo->GetValue().utf8_string();
  if (auto* edit = dynamic_cast<wxTextCtrl*>(&control)) return edit->GetValue().utf8_string();
  if (!AddressOctets(control).empty()) return AddressShown(control);
  if (auto* grid = dynamic_cast<wxGrid*>(&control))
    if (row < grid->GetNumberRows() && column < grid->GetNumberCols())
      return grid->GetCellValue(row, column).utf8_string();
  return "";
}

std::string LostInputWatch::Check() {
  if (!m_pending) return "";
  // Cleared before the returns below: a typing that cannot be judged now is dropped, not tried
  // again.
  m_pending = false;
  wxWindow* control = m_control.get();
  if (!control || control->IsBeingDeleted() || !control->IsShownOnScreen()) return "";
  // The grid may have shrunk since the commit: with 5 rows left, row 5 is gone, and Shown would
  // give an empty text that could pass for a lost one.
  if (auto* grid = dynamic_cast<wxGrid*>(control); grid && (m_row >= grid->GetNumberRows() || m_column >= grid->GetNumberCols()))
    return "";
  // The cell's editor still open on it: the commit has not landed yet (a
  // loaded display), and the cell shows its text from before until then.
  if (auto* grid = dynamic_cast<wxGrid*>(control); grid && grid->IsCellEditControlShown() &&
      grid->GetGridCursorRow() == m_row && grid->GetGridCursorCol() == m_column)
    return "";
  const std::string lost = LostInput({m_before, m_entered, Shown(*control, m_row, m_column), m_told});
  if (lost.empty()) return "";
  return "lost input: " + m_where + ": " + QuotedText(m_entered) + " typed and committed " + lost +
         ", and no box said why";
}

}  // namespace qrv::explore
