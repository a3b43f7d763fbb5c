// The hardware configuration's tables: controller model names and the slots
// of each rack type.
#include <gtest/gtest.h>

#include "brellix/core/hardware_state.h"

namespace blxtest {
namespace {

using namespace blx;

TEST(HardwareStateTest, KestoModelNamesAndRackSlots) {
  EXPECT_EQ(GetKestoModelName(22), "Kesto PLC");
  EXPECT_EQ(GetKestoModelName(23), "Kesto WG7-N");
  EXPECT_EQ(GetKestoModelName(0), "Kesto PLC");
  EXPECT_EQ(GetKestoModelName(35), "Kesto RZ8");
  EXPECT_EQ(GetKestoModelName(36), "Kesto PLC");
  const int counts[][2] = {{-1, 0}, {0, 12}, {1, 8}, {5, 8}, {2, 6}, {6, 6}, {3, 4}, {7, 4}, {4, 0}};
  for (const auto& c : counts) EXPECT_EQ(GetRackSlotCount(c[0]), c[1]);
}

}  // namespace
}  // namespace blxtest
