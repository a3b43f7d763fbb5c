// The refused-edit oracle judges a refused grid value once the program has
// settled what its box left. The grid adapter opens its editor again from
// its event queue as the box goes; a step the walk queued while the box was
// still up (a tick of its timer beside the key that ended the box) runs
// before that, and must not take the edit for lost.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "automation/ui/explore_grid_refusal.h"
#include "automation/ui/explore_input.h"
#include "common/ui/tests/support/grid_refusal_window.h"
#include "common/ui/tests/support/size_grid.h"
#include "common/ui/tests/support/wx_test_app.h"

namespace {

namespace test = qrv::test;
namespace explore = qrv::explore;
using test::SizeGrid;

TEST(ExploreGridRefusal, ARefusedEditIsJudgedOnlyOnceTheGridHasSettled) {
  test::EnsureWxApp();
  struct Case {
    const char* what;
    bool endEditAfterBox;  // the program ends the reopened edit: the typed size is lost
    bool lost;             // the finding, at the check after the settling one
  } cases[] = {
      {"the grid opens its edit again behind the box", false, false},
      {"the edit ended once the box is gone", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SizeGrid model;
    test::GridRefusalWindow w(model);
    explore::GridRefusalWatch watch;
    std::string atFirstCheck = "not checked";
    bool heldAtFirstCheck = false;
    w.afterMessage = [&] {
      watch.BoxShown();
      // The walk's next step, queued while the box was up: it runs before
      // whatever the grid queues once its box has gone.
      wxTheApp->CallAfter([&] {
        atFirstCheck = watch.Check(false);
        heldAtFirstCheck = watch.Settling();
      });
    };
    // Typed as the walk's event steps do: the editor's text set, then the
    // edit closed; the size above 256 is refused with a box.
    explore::TypeIntoCell(*w.grid, 1, SizeGrid::kIn, "300", 0,
                          [&](int row, int column, const std::string& entered, bool) {
                            watch.Committed(*w.grid, row, column, entered, "grid");
                          });
    test::Pump(400);
    ASSERT_EQ(w.messages, std::vector<std::string>{"{In|Out} size range in [0-256]"});
    EXPECT_EQ(atFirstCheck, "");
    EXPECT_TRUE(heldAtFirstCheck) << "the walk takes no step until the grid has settled";
    // The grid has settled: its editor is open on the refused cell again.
    ASSERT_TRUE(w.grid->IsCellEditControlShown());
    EXPECT_EQ(w.grid->GetGridCursorRow(), 1);
    EXPECT_EQ(w.grid->GetGridCursorCol(), SizeGrid::kIn);
    if (c.endEditAfterBox) {
      model.CancelEdit();
      test::Pump(100);
    }
    const std::string verdict = watch.Check(false);
    EXPECT_FALSE(watch.Settling());
    if (c.lost) {
      EXPECT_EQ(verdict,
                "refused grid edit lost: grid: '300' typed and committed, a box came up, and the edit did not "
                "go on in its cell: no editor open, and the cell shows '16'");
    } else {
      EXPECT_EQ(verdict, "");
    }
  }
}

}  // namespace
