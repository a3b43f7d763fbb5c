// Keys a cell's input mask refuses, typed with real keys into its editor:
// they never show, and what shows is what the cell takes. The editor had
// let them in, and the commit then put the cell's old text back without a
// word (a typed value lost).
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>

#include "common/ui/grid_adapter.h"
#include "support/grid_refusal_window.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;

// One column of three-digit amounts ("999"), 16 in every cell; an edit
// starts on a click or a typed character.
class AmountGrid : public qrv::grid::GridModel {
 public:
  AmountGrid() {
    SetGridSize(1, 2);
    SetHeading(0, {"Amount"});
    SetColumnWidth(0, 80);
    for (int r = 0; r < 2; ++r) {
      Cell(0, r).kind = qrv::grid::CellKind::Edit;
      Cell(0, r).mask = "999";
      SetText(0, r, "16");
    }
  }

 protected:
  void OnLClicked(int column, int row, bool down) override {
    if (down) StartEdit(column, row);
  }
  void OnCharDown(int& character) override { StartEdit(CurrentColumn(), CurrentRow(), character); }
};

TEST(GridMask, KeysTheMaskRefusesNeverShowAndTheRestIsTaken) {
  test::EnsureWxApp();
  struct Case {
    const char* what;
    bool byClick;      // the edit starts on a click (typed on behind its text), else on the first key
    const char* keys;
    const char* shown;  // in the editor before Return, and in the cell after it
    bool overSelection = false;  // clicked, its text selected before the keys
  } cases[] = {
      {"a letter between digits", false, "1x2", "12"},
      {"a refused first key starts the edit", false, "x25", "25"},
      {"letters only", true, "ab", "16"},
      {"a sign only", true, "-", "16"},
      {"more digits than the mask has", true, "1234", "161"},
      {"digits behind letters", true, "mq7k1", "167"},
      {"a fresh value longer than the mask", false, "4321", "432"},
      // GTK took the selected text away before the key was refused.
      {"letters over the selected text", true, "ab", "16", true},
      {"a digit over the selected text after a letter", true, "x7", "7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AmountGrid model;
    test::GridRefusalWindow w(model);
    model.GotoCell(0, 1);
    w.grid->SetFocus();
    test::Pump(100);
    if (c.byClick) {
      w.Click(0, 1);
      ASSERT_NE(w.Editor(), nullptr);
      if (c.overSelection) w.Editor()->SelectAll();
      else w.Editor()->SetInsertionPointEnd();
    }
    test::GridRefusalWindow::Type(c.keys);
    ASSERT_NE(w.Editor(), nullptr);
    EXPECT_EQ(w.Editor()->GetValue().utf8_string(), c.shown);
    test::GridRefusalWindow::Press(WXK_RETURN);
    EXPECT_FALSE(model.Editing());
    EXPECT_EQ(model.Text(0, 1), c.shown);
    EXPECT_EQ(w.grid->GetCellValue(1, 0).utf8_string(), c.shown);
    EXPECT_TRUE(w.messages.empty());
  }
}

// Ctrl+V in the open editor: a paste the mask refuses leaves the text as it
// was, one it takes goes in.
TEST(GridMask, APasteTheMaskRefusesLeavesTheEditorsText) {
  test::EnsureWxApp();
  for (const auto& [pasted, shown] : {std::pair{"2x", "16"}, std::pair{"12", "16"}, std::pair{"5", "165"}}) {
    SCOPED_TRACE(pasted);
    AmountGrid model;
    test::GridRefusalWindow w(model);
    w.Click(0, 1);
    ASSERT_NE(w.Editor(), nullptr);
    w.Editor()->SetInsertionPointEnd();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(pasted));
    wxTheClipboard->Close();
    wxUIActionSimulator().Char('v', wxMOD_CONTROL);
    test::Pump(200);
    ASSERT_NE(w.Editor(), nullptr);
    EXPECT_EQ(w.Editor()->GetValue().utf8_string(), shown);
    test::GridRefusalWindow::Press(WXK_RETURN);
    EXPECT_EQ(model.Text(0, 1), shown);
    EXPECT_TRUE(w.messages.empty());
  }
}

}  // namespace
