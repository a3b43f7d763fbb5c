// The refused-edit oracle, without a window: a grid that refuses a typed
// cell value says why with a box and keeps the edit going on its own cell
// (the text from before put back in the editor, for the user to retype).
// Once the box is closed and the grid has settled, its editor is open on
// that cell, or the cell shows what was typed (taken after all, as the grid
// formats it). No editor, or one on another cell, while the cell shows
// something else is a finding: the edit was lost with the user's text.
#pragma once

#include <string>

namespace qrv::explore {

struct RefusedEdit {
  int row = 0, column = 0;  // the edited cell
  std::string entered;      // what the user typed and committed there
  bool editorOpen = false;  // the grid's editor is open now
  int editorRow = 0, editorColumn = 0;  // where, when it is
  std::string shown;        // the edited cell's text now
};

// Empty when the edit goes on in its own cell or the typed text stands;
// else what became of the edit ("no editor open, and the cell shows '16'",
// "the editor opened on (3,1) instead, and the cell shows '16'").
std::string RefusedEditLost(const RefusedEdit& edit);

}  // namespace qrv::explore
