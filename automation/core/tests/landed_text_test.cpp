#include "automation/core/landed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/core/device_record.h"

namespace qrv::explore {
namespace {

Bytes Block(const std::string& text, std::size_t size = 40) {
  Bytes block(size, 0);
  std::copy(text.begin(), text.end(), block.begin() + 4);
  return block;
}

TEST(ExploreLandedText, OnlyTextsNoNumberHoldsAreJudged) {
  struct Case {
    const char* shown;
    bool judged;
  };
  const Case cases[] = {{"Station-1", true}, {"abc", false},   {"FFFF", false},  {"0x1F", false},
                        {"1e9", false},      {"G1", true},     {"12:61", false}, {"", false},
                        {"a\tb", false},     {"\xC3\x84", false}, {" q ", true},  {"%s%n%d", true}};
  for (const Case& c : cases) EXPECT_EQ(JudgedAsText(c.shown), c.judged) << c.shown;
}

TEST(ExploreLandedText, ATextTheDeviceHoldsCutIsAFinding) {
  const std::vector<Bytes> blocks = {Bytes{1, 2, 3}, Block("Pump hall")};
  EXPECT_EQ(NotLanded("window 'KQ-20' #1201", "Pump hall", blocks), "");
  EXPECT_EQ(NotLanded("window 'KQ-20' #1201", "  Pump hall ", blocks), "");  // blanks around it
  EXPECT_EQ(NotLanded("window 'KQ-20' #1201", "Pump halls", blocks),
            "not landed: window 'KQ-20' #1201: showed 'Pump halls' when applied, the device holds 'Pump hall'");
  EXPECT_EQ(NotLanded("w #2", "Quay", blocks), "not landed: w #2: showed 'Quay' when applied, the device holds no such text");
  // No record read: nothing to judge by.
  EXPECT_EQ(NotLanded("w #2", "Quay", {}), "");
}

TEST(ExploreDeviceRecord, TheSimulatorsAnswersRead) {
  EXPECT_EQ(BlockBytes("00 0A FF 41\nok\n"), (Bytes{0x00, 0x0A, 0xFF, 0x41}));
  EXPECT_EQ(BlockBytes("error no such block\n"), Bytes{});
  EXPECT_EQ(BlockBytes("00 0G\nok\n"), Bytes{});
  EXPECT_EQ(DeviceCount("0 00:11:22:33:44:55 type=0x0405 firmware=0x0102 locked=0 pty=- faults=\n"
                        "1 00:11:22:33:44:56 type=0x0206 firmware=0x0102 locked=0 pty=- faults=\nok\n"),
            2);
  EXPECT_EQ(DeviceCount("ok\n"), 0);
}

}  // namespace
}  // namespace qrv::explore
