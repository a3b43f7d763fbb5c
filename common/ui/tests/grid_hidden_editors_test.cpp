// A grid scrolled right after an edit has ended, before the program has
// gone idle: the cell editor's control is still there, hidden, in the
// scrolled window, and GTK must not be asked to move it (a
// "gtk_widget_set_allocation" critical at each such scroll). Return typed
// into the last row in view ends the edit and scrolls in one key; a wheel
// turn or a scroll bar drag in the same batch of input does so too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ui/grid_adapter.h"
#include "common/ui/toolkit/automation/gtk_complaints.h"
#include "support/grid_refusal_window.h"
#include "support/wx_test_app.h"

namespace {

namespace test = qrv::test;
using qrv::toolkit::GtkComplaints;

// One editable column of 40 rows, more than the window shows; an edit
// starts on a click or a typed character.
class LongColumn : public qrv::grid::GridModel {
 public:
  static constexpr int kRows = 40;
  LongColumn() {
    SetGridSize(2, kRows);
    SetHeading(0, {"Name"});
    SetHeading(1, {"Value"});
    for (int c = 0; c < 2; ++c) SetColumnWidth(c, 100);
    for (int r = 0; r < kRows; ++r) {
      SetSideText(r, std::to_string(r + 1));
      SetText(0, r, "Item " + std::to_string(r + 1));
      Cell(1, r).kind = qrv::grid::CellKind::Edit;
      SetText(1, r, "0");
    }
  }

 protected:
  void OnLClicked(int column, int row, bool down) override {
    if (down && column == 1) StartEdit(column, row);
  }
  void OnCharDown(int& character) override {
    if (CurrentColumn() == 1) StartEdit(CurrentColumn(), CurrentRow(), character);
  }
};

// The last row the grid shows whole.
int LastRowInView(wxGrid& grid) {
  int last = 0;
  for (int r = 0; r < grid.GetNumberRows(); ++r)
    if (grid.IsVisible(r, 1, true)) last = r;
  return last;
}

TEST(GridHiddenEditors, AScrollRightAfterAnEditEndedRaisesNoToolkitComplaint) {
  test::EnsureWxApp();
  struct Case {
    const char* what;
    // Ends the edit of the row's cell and scrolls, with no idle time between.
    std::function<void(test::GridRefusalWindow&, LongColumn&)> endAndScroll;
    const char* kept;  // the edited cell's text afterwards ("7" was typed)
  } cases[] = {
      {"Return in the last row in view (real keys)",
       [](test::GridRefusalWindow& w, LongColumn&) { w.Press(WXK_RETURN); }, "7"},
      {"the edit ended, then the grid scrolled down before idle time",
       [](test::GridRefusalWindow& w, LongColumn&) {
         w.grid->DisableCellEditControl();
         w.grid->MakeCellVisible(LongColumn::kRows - 1, 1);
       },
       "7"},
      {"the edit cancelled by the page, then the grid scrolled before idle time",
       [](test::GridRefusalWindow& w, LongColumn& model) {
         model.CancelEdit();
         w.grid->Scroll(0, w.grid->GetScrollPos(wxVERTICAL) + 5);
       },
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LongColumn model;
    test::GridRefusalWindow w(model);
    w.grid->SetFocus();
    test::Pump(100);
    const int row = LastRowInView(*w.grid);
    ASSERT_LT(row, LongColumn::kRows - 1) << "the window shows every row";
    w.Click(1, row);
    ASSERT_TRUE(model.Editing());
    ASSERT_NE(w.Editor(), nullptr);
    w.Editor()->SelectAll();
    w.Type("7");
    const int topBefore = w.grid->GetScrollPos(wxVERTICAL);
    GtkComplaints complaints;
    ASSERT_TRUE(complaints.Listening());
    c.endAndScroll(w, model);
    test::Pump(200);
    EXPECT_GT(w.grid->GetScrollPos(wxVERTICAL), topBefore) << "the grid did not scroll";
    EXPECT_EQ(complaints.Seen(), "");
    EXPECT_FALSE(w.grid->IsCellEditControlShown());
    EXPECT_EQ(model.Text(1, row), c.kept);
    // The next edit opens on its cell and takes its text.
    const int next = LastRowInView(*w.grid);
    w.EditByClick(1, next, "5");
    EXPECT_EQ(model.Text(1, next), "5");
    EXPECT_EQ(w.grid->GetCellValue(next, 1), "5");
  }
}

}  // namespace
