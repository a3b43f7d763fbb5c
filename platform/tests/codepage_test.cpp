/*
 * Checks code page names and conversions, with UTF-8 on at least one side of each. ConvertCodePage
 * gives nothing when the input is invalid or a character has no counterpart;
 * ConvertCodePageReplacing puts a substitute for the missing character but still gives nothing for
 * invalid input.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CodePage, Names) {
  EXPECT_EQ(CodePageName(0), "CP1252");
  EXPECT_EQ(CodePageName(65001), "UTF-8");
  EXPECT_EQ(CodePageName(1200), "UTF-16LE");
  EXPECT_EQ(CodePageName(936), "GBK");
  EXPECT_EQ(CodePageName(950), "BIG5");
  EXPECT_EQ(CodePageName(28591), "ISO-8859-1");
  EXPECT_EQ(CodePageName(1251), "CP1251");
  EXPECT_EQ(CodePageName(4242), "");
}

TEST(CodePage, RoundTrips) {
  struct Case {
    unsigned codePage;
    std::string utf8;
    std::string bytes;
  };
  // The UTF-16 bytes contain zeros, so that case states its length of 4; a plain literal would end
  // after the A.
  const Case cases[] = {
      {0, "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
      {936, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},
      {950, "\xE4\xB8\xAD", "\xA4\xA4"},
      {1200, "A\xC3\xA9", std::string("A\0\xE9\0", 4)},
      {65001, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(ConvertCodePage(c.utf8, 65001, c.codePage), c.bytes);
    EXPECT_EQ(ConvertCodePage(c.bytes, c.codePage, 65001), c.utf8);
  }
}

TEST(CodePage, FailuresAreReported) {
  EXPECT_EQ(ConvertCodePage("\xFF", 65001, 1252), std::nullopt);         // invalid input
  EXPECT_EQ(ConvertCodePage("\xE4\xB8", 65001, 1200), std::nullopt);     // cut sequence
  EXPECT_EQ(ConvertCodePage("\xE4\xB8\xAD", 65001, 1252), std::nullopt); // no such character
  EXPECT_EQ(ConvertCodePage("a", 4242, 65001), std::nullopt);            // unknown page
  EXPECT_EQ(ConvertCodePage(std::string("A\0\0", 3), 1200, 65001), std::nullopt);
}

TEST(CodePage, ReplacingOnlyMissingCharacters) {
  // The literal is split because a b straight after \xAD would be read as part of the hex escape.
  EXPECT_EQ(ConvertCodePageReplacing("a\xE4\xB8\xAD" "b", 65001, 1252), "a#b");
  EXPECT_EQ(ConvertCodePageReplacing("a\xE4\xB8\xAD", 65001, 1252, "?"), "a?");
  EXPECT_EQ(ConvertCodePageReplacing("a\xFF" "b", 65001, 1252), std::nullopt);
  // Two A4 bytes make one character in page 950, so the third is left without its partner.
  EXPECT_EQ(ConvertCodePageReplacing("\xA4\xA4\xA4", 950, 65001), std::nullopt);
  // Long inputs cross the internal buffer.
  std::string big;
  for (int i = 0; i < 5000; ++i) big += "\xE4\xB8\xAD" "x";
  auto out = ConvertCodePageReplacing(big, 65001, 1252);
  ASSERT_TRUE(out);
  // Each round gives two bytes, # and x: 5000 * 2 = 10000.
  EXPECT_EQ(out->size(), 10000u);
}
