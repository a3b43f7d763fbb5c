#include "common/core/text/string_array.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(StringArray, FindIsCaseSensitive) {
  meStringArray a{"KQ-40", "kq-30", "KQ-40"};
  EXPECT_EQ(a.Find("KQ-40"), 0);
  EXPECT_EQ(a.Find("kq-40"), -1);
  EXPECT_EQ(a.Find("kq-30"), 1);
}

TEST(StringArray, SortIgnoresCaseAndKeepsEqualOrder) {
  meStringArray a{"b", "A", "c", "a", "B"};
  a.Sort();
  EXPECT_EQ(a, (meStringArray{"A", "a", "b", "B", "c"}));
  meStringArray empty;
  empty.Sort();
  EXPECT_TRUE(empty.empty());
}

TEST(StringArray, SwapIfGreaterChecksIndex) {
  meStringArray a{"b", "a"};
  EXPECT_TRUE(a.SwapIfGreater(0));
  EXPECT_FALSE(a.SwapIfGreater(0));
  EXPECT_THROW(a.SwapIfGreater(1), std::invalid_argument);
  EXPECT_THROW(a.SwapIfGreater(-1), std::invalid_argument);
}

TEST(StringArray, MultiSzRoundTrip) {
  meStringArray a{"one", "", "three"};
  const std::string& list = a.ToMultiSz();
  EXPECT_EQ(list, std::string("one\0\0three\0\0", 12));
  meStringArray b;
  // The empty item ends the list when read back, as in any double-NUL list.
  EXPECT_EQ(b.FromMultiSz(list), 1);
  EXPECT_EQ(b[0], "one");

  meStringArray c{"keep"};
  EXPECT_EQ(c.FromMultiSz(std::string("\0\0", 2)), 2);  // a leading empty string counts
  EXPECT_EQ(c[1], "");
  EXPECT_EQ(c.FromMultiSz(std::string("x\0y", 3)), 4);  // bounded by the view, no NUL needed
  EXPECT_EQ(meStringArray{}.ToMultiSz(), std::string("\0\0", 2));
}
