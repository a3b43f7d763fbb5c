// The mapping register codes of the active project's port settings and the
// slot keys.
#include <gtest/gtest.h>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

class AddTest : public DocFixture {};

TEST_F(AddTest, MappingRegisterCodes) {
  auto doc = NewDoc();
  doc->Parts().hw.portSettings = {2, 0, 100, 300, 0, 0};
  struct Case {
    const char* access;
    int d, code;
  };
  // With the write base at 100, 199 is the last register inside and 200 gives -1; 310 lies 10
  // above the read base 300 and gives 256 + 10.
  for (const Case& c : {Case{"Write W()", 150, 50}, Case{"Write W()", 199, 99}, Case{"Write W()", 200, -1},
                        Case{"Read R()", 310, 266}, Case{"Read R()", 299, -1}}) {
    EXPECT_EQ(EncodeMappingRegister(c.access, c.d), c.code) << c.access << c.d;
  }
  EXPECT_EQ(DecodeMappingRegister("Write W()", 50), 150);
  EXPECT_EQ(DecodeMappingRegister("Write W()", 0), 100);
  EXPECT_EQ(DecodeMappingRegister("Read R()", 266), 310);
  EXPECT_EQ(DecodeMappingRegister("Read R()", 600), 0);
  doc->Parts().hw.portSettings[kExt1InputAddr] = 150;
  EXPECT_EQ(EncodeMappingRegister("Write W()", 160), 60);
  // Decoding adds the changed setting: 150 + 60 = 210.
  EXPECT_EQ(DecodeMappingRegister("Write W()", 60), 210);
  // Both ports match: port 2 wins.
  doc->Parts().hw.portSettings = {2, 2, 100, 300, 150, 0};
  EXPECT_EQ(EncodeMappingRegister("Write W()", 160), 512 + 60);
  // The codes depend on the active project, so without one the same calls return -1 and 0.
  SetActiveProjectDoc(nullptr);
  EXPECT_EQ(EncodeMappingRegister("Write W()", 160), -1);
  EXPECT_EQ(DecodeMappingRegister("Write W()", 60), 0);
}

TEST_F(AddTest, SlotKeys) {
  struct Case {
    const char* key;
    int rack, slot;
  };
  // After an optional SLOT the first digit is the rack and the rest the slot, so 312 gives 3 and
  // 12; one digit or five are refused.
  for (const Case& c : {Case{"SLOT112", 1, 12}, Case{"SLOT1", -5, -5}, Case{"23", 2, 3}, Case{"312", 3, 12},
                        Case{"SLOT45", 4, 5}, Case{"12345", -5, -5}}) {
    // No key here yields -5, so it shows that a refused key leaves both outputs untouched.
    int rack = -5, slot = -5;
    ParseSlotKey(c.key, rack, slot);
    EXPECT_EQ(rack, c.rack) << c.key;
    EXPECT_EQ(slot, c.slot) << c.key;
  }
}

}  // namespace
}  // namespace blxtest
