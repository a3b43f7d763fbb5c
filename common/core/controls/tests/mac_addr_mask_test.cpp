// The MAC address edit's text rules: typing through the mask, Backspace at
// the end and inside the text, masks it takes and refuses.
#include <gtest/gtest.h>

#include "common/core/controls/mac_addr_mask.h"

namespace {

using qrv::HexEditState;
using qrv::MacAddrMask;

HexEditState TypeAll(const MacAddrMask& m, const std::string& keys) {
  HexEditState s;
  for (char c : keys) {
    if (auto next = m.Type(s, static_cast<unsigned char>(c))) s = *next;
  }
  return s;
}

TEST(MacAddrMask, TypingFollowsTheMaskInUpperCase) {
  MacAddrMask m;
  EXPECT_EQ(m.GetMask(), "##:##:##:##:##:##");
  EXPECT_EQ(TypeAll(m, "01ab").text, "01:AB");
  EXPECT_EQ(TypeAll(m, "01:ab").text, "01:AB");      // a colon where one is due moves on
  EXPECT_EQ(TypeAll(m, "0g1").text, "01");           // not a hex digit: ignored
  const HexEditState full = TypeAll(m, "00112233445566778899");
  EXPECT_EQ(full.text, "00:11:22:33:44:55");          // nothing past the mask
  EXPECT_EQ(full.selStart, 17);
}

TEST(MacAddrMask, BackspaceShortensAtTheEndAndZeroesInside) {
  struct Case {
    const char* text;
    int start, end;
    const char* after;
    int caret;
  } cases[] = {
      {"01:AB:CD", 5, 5, "01:A0:CD", 4},  // caret after the B: digit to 0, caret before it
      {"01:AB", 5, 5, "01:A", 4},         // caret at the end: the last character goes
      {"01:AB:CD", 1, 6, "00:00:CD", 1},  // a selection inside: digits 0, colons stay
      {"01:AB:CD", 6, 8, "01:AB:", 6},    // a selection reaching the end is deleted
      {"01:AB", 0, 0, "01:AB", 0},        // at the start nothing happens
  };
  MacAddrMask m;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start));
    auto next = m.Type({c.text, c.start, c.end}, 8);
    const HexEditState s = next.value_or(HexEditState{c.text, c.start, c.end});
    EXPECT_EQ(s.text, c.after);
    EXPECT_EQ(s.selStart, c.caret);
    EXPECT_EQ(s.selEnd, c.caret);
  }
}

TEST(MacAddrMask, ClearAndPasteKeepTheSeparators) {
  MacAddrMask m;
  EXPECT_EQ(m.Clear({"01:AB:CD", 3, 5})->text, "01:00:CD");
  EXPECT_EQ(m.Clear({"01:AB:CD", 3, 8})->text, "01:");
  EXPECT_EQ(m.Paste({"", 0, 0}, "00:1a:2b:3c:4d:5e")->text, "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(m.Paste({"", 0, 0}, "zz:1a")->text, "00:1A");
}

TEST(MacAddrMask, MasksOfTwoTo254CharactersWithADigitPlaceAreTaken) {
  MacAddrMask m;
  EXPECT_TRUE(m.SetMask("####:####:####:####:####:####:####:####"));
  EXPECT_EQ(TypeAll(m, "fe80").text, "FE80");
  EXPECT_EQ(TypeAll(m, "fe800").text, "FE80:0");
  for (const std::string& bad : {std::string("::"), std::string("#"), std::string(255, '#')}) {
    EXPECT_FALSE(m.SetMask(bad)) << bad.size();
  }
  EXPECT_EQ(m.GetMask(), "####:####:####:####:####:####:####:####");
  EXPECT_TRUE(m.SetMask(std::string(254, '#')));
}

}  // namespace
