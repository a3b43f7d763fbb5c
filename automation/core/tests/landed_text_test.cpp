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

// What the field showed before the typing tells how it keeps its text:
// a number is no text to look for; a text the record holds (ended by a
// zero) is, at its place, whatever is typed over it.
TEST(ExploreLandedText, TheFieldsOwnTextTellsWhetherItKeepsText) {
  const std::vector<Bytes> blocks = {Bytes{0, 0, 0x0A, 0}, Block("Pump hall"), Block("Pump hall house", 24)};
  struct Case {
    const char* before;
    KeptText::As as;
    std::vector<TextPlace> places;
  };
  const Case cases[] = {
      {"Pump hall", KeptText::As::Text, {{1, 4}}},  // not its start in the longer name
      {" Pump hall ", KeptText::As::Text, {{1, 4}}},
      {"Pump hall house", KeptText::As::Text, {{2, 4}}},
      {"10", KeptText::As::Number, {}},
      {"-1.5", KeptText::As::Number, {}},
      {"", KeptText::As::Untold, {}},
      {"Quay", KeptText::As::Untold, {}},       // not in the record
      {"Pump", KeptText::As::Untold, {}},       // only as the start of a longer text
      {"10 ms", KeptText::As::Untold, {}},
  };
  for (const Case& c : cases) {
    const KeptText kept = KeptFrom(c.before, blocks);
    EXPECT_EQ(kept.as, c.as) << c.before;
    EXPECT_EQ(kept.places, c.places) << c.before;
  }
}

TEST(ExploreLandedText, AFieldThatKeepsTextHasEveryTypedTextJudged) {
  const std::vector<Bytes> blocks = {Block("Pump hall")};
  const KeptText text = KeptFrom("Pump hall", blocks), number = KeptFrom("10", blocks), untold = KeptFrom("", blocks);
  struct Case {
    const char* shown;
    bool text, number, untold;
  };
  const Case cases[] = {
      {"12:61", true, false, false}, {"7", true, false, false},       {"Station-1", true, false, true},
      {"abc", true, false, false},   {" ", false, false, false},      {"Ã", false, false, false},
      {"a	b", false, false, false}, {"%s%n%d", true, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Judged(text, c.shown), c.text) << c.shown;
    EXPECT_EQ(Judged(number, c.shown), c.number) << c.shown;
    EXPECT_EQ(Judged(untold, c.shown), c.untold) << c.shown;
  }
}

// A name typed of digits and a colon, applied and kept without its last
// character: the field kept text, so the cut is found where its name was.
TEST(ExploreLandedText, ADigitsTextCutWhereTheFieldsTextWasIsAFinding) {
  const KeptText kept = KeptFrom("Pump hall", {Bytes{1, 2}, Block("Pump hall")});
  ASSERT_TRUE(Judged(kept, "12:61"));
  EXPECT_EQ(NotLandedAt("window 'KQ-20' #1201", "12:61", kept, {Bytes{1, 2}, Block("12:6")}),
            "not landed: window 'KQ-20' #1201: showed '12:61' when applied, the device holds '12:6' where the "
            "field's text was");
  EXPECT_EQ(NotLandedAt("w #2", "12:61", kept, {Bytes{1, 2}, Block("12:61")}), "");
  EXPECT_EQ(NotLandedAt("w #2", " 12:61 ", kept, {Bytes{1, 2}, Block("12:61")}), "");
  // Elsewhere in the record is not where the field keeps it.
  EXPECT_EQ(NotLandedAt("w #2", "7", kept, {Bytes{'7', 0}, Block("")}),
            "not landed: w #2: showed '7' when applied, the device holds '' where the field's text was");
  // A record read with other blocks than when the field was told: the text
  // is looked for anywhere.
  EXPECT_EQ(NotLandedAt("w #2", "12:61", kept, {Block("12:61")}), "");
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
