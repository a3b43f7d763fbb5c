#include "common/core/controls/tab_sheet_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace qrv {
namespace {

// The titles are held as strings of their own (the type sees to that, so
// no test of it here); what can go wrong is the limit and the order.
TEST(TabSheetPages, HoldsSixteenPagesInOrder) {
  TabSheetPages pages;
  for (int i = 0; i < TabSheetPages::kMaxPages; ++i) {
    ASSERT_TRUE(pages.Add("Page " + std::to_string(i), 100 + i));
  }
  EXPECT_FALSE(pages.Add("Seventeenth"));
  EXPECT_EQ(pages.Count(), 16);
  EXPECT_EQ(pages.Title(0), "Page 0");
  EXPECT_EQ(pages.Title(3), "Page 3");
  EXPECT_EQ(pages.Title(15), "Page 15");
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
  EXPECT_EQ(pages.UserSelected(2), 0);  // page 0 is left
  EXPECT_EQ(pages.UserSelected(1), 2);
  EXPECT_FALSE(pages.UserSelected(7));
  EXPECT_EQ(pages.Current(), 1);
}

}  // namespace
}  // namespace qrv
