// The slot tables' reset of an open project: the hardware table of the
// rack families is emptied, unless the project was started by the
// controller tool, whose import filled it.
#include <gtest/gtest.h>

#include "brellix/core/open_project.h"

namespace blxtest {
namespace {

using namespace blx;

TEST(OpenProjectTest, SlotTableResetKeepsTheToolsHardwareTableInToolMode) {
  struct Case {
    int family;
    bool toolMode;
    bool tableEmptied;
  };
  const Case cases[] = {
      {kKesto, false, false},  {kKesto, true, false},  {kOrunel, false, true}, {kOrunel, true, false},
      {kIlkara, false, true},  {kIlkara, true, false}, {3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " tool " << c.toolMode);
    OpenProject project;
    ProjectParts& parts = project.Parts();
    parts.records.comm[kPLCSeries] = c.family;
    project.SetToolMode(c.toolMode);
    parts.hw.rackTypes[0] = 1;
    parts.hw.slots[0][3] = HardwareSlot{1, 1, 0x0203, 0x0110, 0x5841};

    project.ResetSlotTables();

    const HardwareSlot& slot = parts.hw.slots[0][3];
    if (c.tableEmptied) {
      EXPECT_EQ(parts.hw.rackTypes[0], -1);
      EXPECT_EQ(slot.used, 0);
      EXPECT_EQ(slot.selected, 0);
      EXPECT_EQ(slot.syncId, 0);
      EXPECT_EQ(slot.fwVersion, 0);
      EXPECT_EQ(slot.moduleId, 0);
    } else {
      EXPECT_EQ(parts.hw.rackTypes[0], 1);
      EXPECT_EQ(slot.used, 1);
      EXPECT_EQ(slot.syncId, 0x0203);
      EXPECT_EQ(slot.moduleId, 0x5841);
    }
  }
}

}  // namespace
}  // namespace blxtest
