/*
 * Judges a refused edit from one snapshot of the grid, and its result is either empty or the text
 * of a finding.
 */
#include "automation/core/refused_edit.h"

#include "automation/core/typed_input.h"

namespace qrv::explore {

std::string RefusedEditLost(const RefusedEdit& edit) {
  // The editor's position counts only while it is open: its defaults 0,0 would otherwise match
  // cell (0,0).
  const bool onItsCell = edit.editorOpen && edit.editorRow == edit.row && edit.editorColumn == edit.column;
  if (onItsCell || SameAsFormatted(edit.entered, edit.shown)) return "";
  const std::string editor = edit.editorOpen ? "the editor opened on (" + std::to_string(edit.editorRow) + "," +
                                                   std::to_string(edit.editorColumn) + ") instead"
                                             : "no editor open";
  return editor + ", and the cell shows " + QuotedText(edit.shown);
}

}  // namespace qrv::explore
