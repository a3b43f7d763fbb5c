/*
 * Checks how LostInput tells a control's own formatting of a typed text from a loss the user was
 * not told of. Each input holds the text before, the text typed, the text shown afterwards and
 * whether a box came up. An empty answer means nothing was lost.
 */
#include "automation/core/typed_input.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

TEST(ExploreTypedInput, TheControlsFormatStandsASilentLossIsAFinding) {
  struct Case {
    const char* name;
    TypedInput input;
    const char* finding;  // "" for none
  };
  // Equal numbers count as kept, so "1e9" may become "1000000000". Without a box, "70000" falling
  // back to "5" is a finding; with one it is not. Decimal "255" shown as "FF" is a finding too,
  // since typed decimal digits are not taken as another notation's value.
  const Case cases[] = {
      {"kept as typed", {"5", "17", "17", false}, ""},
      {"blanks around it dropped", {"5", "  7 ", "7", false}, ""},
      {"letters in capitals", {"00", "ff", "FF", false}, ""},
      {"leading zeros", {"0", "007", "7", false}, ""},
      {"decimal places", {"0", "1.5", "1.50", false}, ""},
      {"a hexadecimal field pads", {"0000", "1f", "001F", false}, ""},
      {"0x read as a number", {"0", "0x1F", "31", false}, ""},
      {"an exponent written out", {"0", "1e9", "1000000000", false}, ""},
      {"minus zero", {"5", "-0", "0", false}, ""},
      {"refused with a box: went back", {"5", "70000", "5", true}, ""},
      {"refused with a box: cleared", {"5", "abc", "", true}, ""},
      {"the same text typed again", {"5", "5", "5", false}, ""},
      {"went back without a word", {"5", "70000", "5", false}, "went back to '5'"},
      {"an emptied field refilled without a word", {"5", "", "5", false}, "went back to '5'"},
      {"a blanked number shows its zero", {"7", " ", "0", false}, ""},
      {"a blanked number is no other number", {"7", " ", "7", false}, "went back to '7'"},
      {"vanished", {"5", "abc", "", false}, "vanished"},
      {"vanished to blanks", {"5", "abc", "  ", false}, "vanished"},
      {"clamped without a word", {"5", "99999", "65535", false}, "became '65535'"},
      {"cut without a word", {"", "abcdefgh", "abcd", false}, "became 'abcd'"},
      {"a number is no hexadecimal of another", {"0", "255", "FF", false}, "became 'FF'"},
      {"nan is no number", {"", "nan", "0", false}, "became '0'"},
  };
  for (const Case& c : cases) EXPECT_EQ(LostInput(c.input), c.finding) << c.name;
}

TEST(ExploreTypedInput, AReportQuotesALongTextCut) {
  EXPECT_EQ(QuotedText("a\tb\nc"), "'a b c'");
  // The cut text is 37 characters and three dots, 40 in all between the quotes.
  EXPECT_EQ(QuotedText(std::string(50, 'x')), "'" + std::string(37, 'x') + "...'");
}

}  // namespace
}  // namespace qrv::explore
