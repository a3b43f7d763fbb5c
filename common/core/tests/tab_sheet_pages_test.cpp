/*
 * Checks TabSheetPages without a window: one test fills it to its limit, the other changes the
 * selection first as the program and then as the user would.
 */
#include "common/core/tab_sheet_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace qrv {
namespace {

TEST(TabSheetPages, HoldsSixteenPagesWithCopiedTitles) {
  TabSheetPages pages;
  for (int i = 0; i < TabSheetPages::kMaxPages; ++i) {
    std::string title = "Page " + std::to_string(i);
    ASSERT_TRUE(pages.Add(title, 100 + i));
    title = "changed";  // the caller's text may go away
  }
  EXPECT_FALSE(pages.Add("Seventeenth"));
  EXPECT_EQ(pages.Count(), 16);
  EXPECT_EQ(pages.Title(3), "Page 3");
  EXPECT_EQ(pages.TemplateId(15), 115u);
}

TEST(TabSheetPages, ProgramAndUserChanges) {
  TabSheetPages pages;
  pages.Add("Bit");
  pages.Add("Word");
  pages.Add("Log");

  EXPECT_EQ(pages.SetCurSel(0), 0);  // current page: no change
  EXPECT_EQ(pages.SetCurSel(3), -1);
  EXPECT_EQ(pages.SetCurSel(-1), -1);
  EXPECT_EQ(pages.Current(), 0);

  EXPECT_FALSE(pages.UserSelected(0));  // the tab already selected
  // These calls build on each other: selecting 2 leaves page 0, selecting 1 then leaves page 2,
  // and the refused 7 must keep page 1 current.
  EXPECT_EQ(pages.UserSelected(2), 0);  // page 0 is left
  EXPECT_EQ(pages.UserSelected(1), 2);
  EXPECT_FALSE(pages.UserSelected(7));
  EXPECT_EQ(pages.Current(), 1);
}

}  // namespace
}  // namespace qrv
