// A page entry's variant table: read back only as the type it was given
// as; no table reads as null; two entries carry the same table only when
// they point at the same one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "modules/framework/core/pages/page_set.h"

namespace {

struct Ranges {
  int low, high;
};
struct ControlIds {
  int first;
};

TEST(PageVariant, ATableReadsBackAsItsOwnTypeOnly) {
  static const Ranges kRanges{1, 255};
  static const ControlIds kIds{1700};
  const fw::PageEntry ranged{601, "Basic", false, &kRanges};
  const fw::PageEntry numbered{603, "RTU Clock", false, &kIds};
  const fw::PageEntry plain{600, "Overview"};

  ASSERT_NE(ranged.variant.As<Ranges>(), nullptr);
  EXPECT_EQ(ranged.variant.As<Ranges>()->high, 255);
  EXPECT_EQ(numbered.variant.As<ControlIds>()->first, 1700);
  EXPECT_EQ(plain.variant.As<Ranges>(), nullptr);
  EXPECT_FALSE(plain.variant);
  EXPECT_THROW(ranged.variant.As<ControlIds>(), std::logic_error);
  EXPECT_THROW(numbered.variant.As<Ranges>(), std::logic_error);
}

TEST(PageVariant, EntriesAreEqualWhenTheyCarryTheSameTable) {
  static const Ranges kA{1, 255}, kB{1, 255};
  const fw::PageEntry a{601, "Basic", false, &kA};
  EXPECT_EQ(a, (fw::PageEntry{601, "Basic", false, &kA}));
  EXPECT_NE(a, (fw::PageEntry{601, "Basic", false, &kB}));
  EXPECT_NE(a, (fw::PageEntry{601, "Basic", false}));
  EXPECT_EQ(a.variant, &kA);
  EXPECT_EQ((fw::PageEntry{601, "Basic"}).variant, nullptr);
}

}  // namespace
