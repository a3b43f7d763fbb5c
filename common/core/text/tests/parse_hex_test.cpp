/*
 * Checks hex parsing: an optional 0x prefix is taken once, reading stops at the first other
 * character, and no digits give 0.
 */
#include "common/core/text/parse_hex.h"

#include <gtest/gtest.h>

TEST(ParseHexText, Cases) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // A ninth digit pushes out the first, leaving 0x23456789, and FFFFFFFF sets all 32 bits, which
  // is -1.
  const Case cases[] = {
      {"0x1f", 31},        {"1F", 31},         {"1f", 31},       {"0X1F", 31},
      {"12G4", 0x12},      {"", 0},            {"0x", 0},        {"x1", 0},
      {"123456789", 0x23456789},               {"FFFFFFFF", -1}, {" 1", 0},
      {"0x0x1", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHexText(c.text), c.expected) << c.text;
  }
}
