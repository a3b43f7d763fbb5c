/*
 * Checks what RefusedEditLost reports after a grid cell's typed text was refused. It gets the
 * edited cell, the typed text, whether an editor is open and where, and the text the cell shows
 * now. It answers with an empty string or with the words of the finding.
 */
#include "automation/core/refused_edit.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

// Text that was taken outweighs the editor's place: "ff" shown as "FF" is fine though the editor
// is at (5,1). With "16" in the cell, an editor at (3,1) is a finding.
TEST(ExploreRefusedEdit, TheEditGoesOnInItsOwnCellOrTheTypedTextStands) {
  struct Case {
    const char* name;
    RefusedEdit edit;
    const char* finding;  // "" for none
  };
  // The edited cell is (2,1) in each; "300" was typed and refused.
  const Case cases[] = {
      {"editor back on its cell, old text in it", {2, 1, "300", true, 2, 1, "16"}, ""},
      {"editor back on its cell, cell blank meanwhile", {2, 1, "300", true, 2, 1, ""}, ""},
      {"taken after all", {2, 1, "300", false, 0, 0, "300"}, ""},
      {"taken as the grid formats it", {2, 1, "0300", false, 0, 0, "300"}, ""},
      {"taken, editor open elsewhere since", {2, 1, "ff", true, 5, 1, "FF"}, ""},
      {"no editor, old text", {2, 1, "300", false, 0, 0, "16"}, "no editor open, and the cell shows '16'"},
      {"no editor, cell emptied", {2, 1, "300", false, 0, 0, ""}, "no editor open, and the cell shows ''"},
      // Return moved the cursor down, and the edit followed it.
      {"editor on the row below", {2, 1, "300", true, 3, 1, "16"},
       "the editor opened on (3,1) instead, and the cell shows '16'"},
      {"editor in the same row, another column", {2, 1, "300", true, 2, 0, "16"},
       "the editor opened on (2,0) instead, and the cell shows '16'"},
      {"a number is no other number", {2, 1, "300", false, 0, 0, "256"},
       "no editor open, and the cell shows '256'"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusedEditLost(c.edit), c.finding) << c.name;
}

}  // namespace
}  // namespace qrv::explore
