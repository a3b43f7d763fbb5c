// A module's page table: the pages that show for a node, in table order.
#include <gtest/gtest.h>

#include "modules/framework/core/pages/page_set.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace {

// Builds page sets from one rule table and checks which entries remain for a given firmware number
// and subtype. A rule without a condition shows for every node here; the others show when their
// condition accepts the node. The compact check is tested separately, on plain numbers.
TEST(PageSet, KeepsTheTableOrderOfThePagesShownForTheNode) {
  const std::vector<fw::PageRule> rules{
      {{600, "Overview"}},
      {{601, "Basic", false}},
      {{604, "Old table"}, [](const fw::PageNode& n) { return n.firmwareNumber < 200; }},
      {{652, "New table"}, [](const fw::PageNode& n) { return n.firmwareNumber >= 200; }},
      {{655, "Compact only"}, [](const fw::PageNode& n) { return n.subtype == 0x22; }},
  };
  auto ids = [&rules](int firmware, std::uint16_t subtype) {
    std::vector<int> shown;
    for (const fw::PageEntry& e : fw::PageSet(rules, {firmware, subtype})) shown.push_back(e.dialogId);
    return shown;
  };
  EXPECT_EQ(ids(190, 0), (std::vector<int>{600, 601, 604}));
  // 200 is the first firmware to get 652 instead of 604, so exactly one of the two shows.
  EXPECT_EQ(ids(200, 0), (std::vector<int>{600, 601, 652}));
  EXPECT_EQ(ids(217, 0x22), (std::vector<int>{600, 601, 652, 655}));
  EXPECT_FALSE(fw::PageSet(rules, {190, 0})[1].allowedWhileLocked);
  EXPECT_EQ(fw::PageSet({}, {190, 0}).size(), 0u);
}

TEST(PageFirmware, CompactIsTheSubtypeRangeFromItsFirmwareOn) {
  // The last three values matter here: firmware from 217 on, and subtypes 0x21 to 0x23 with both
  // ends included.
  const fw::PageFirmware firmware{209, 209, 204, 217, 0x21, 0x23};
  EXPECT_TRUE(firmware.IsCompact(217, 0x21));
  EXPECT_TRUE(firmware.IsCompact(300, 0x23));
  EXPECT_FALSE(firmware.IsCompact(216, 0x22));
  EXPECT_FALSE(firmware.IsCompact(217, 0x20));
  EXPECT_FALSE(firmware.IsCompact(217, 0x24));
  EXPECT_FALSE(fw::PageFirmware{}.IsCompact(217, 0x22));  // no compact devices
}

}  // namespace
