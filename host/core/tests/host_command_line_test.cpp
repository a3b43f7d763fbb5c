/*
 * Checks how the host's start arguments become link settings: ParseToolStart splits them at spaces
 * into five fields or gives nothing, which means a normal start. LeadingInt, ParseIPv4HostOrder
 * and ModuleCodeForProduct are tested separately on the kinds of text those fields carry. None of
 * these three reports an error; unreadable text gives a fallback value instead.
 */
#include "host/core/host_command_line.h"

#include <gtest/gtest.h>

namespace qrv::host {
namespace {

TEST(HostCommandLine, QuotedTextAndSeparateArgumentsGiveTheSameFields) {
  auto quoted = ParseToolStart({"1028 0 1 192.168.1.10 00060000FF000004"});
  auto separate = ParseToolStart({"1028", "0", "1", "192.168.1.10", "00060000FF000004"});
  ASSERT_TRUE(quoted && separate);
  for (const auto& start : {*quoted, *separate}) {
    EXPECT_EQ(start.languageId, 1028);
    EXPECT_EQ(start.linkFieldsFlag, 0);
    EXPECT_EQ(start.linkType, 1);
    EXPECT_EQ(start.linkTarget, "192.168.1.10");
    EXPECT_EQ(start.productId, "00060000FF000004");
  }
}

TEST(HostCommandLine, FewerThanFiveFieldsIsANormalStart) {
  EXPECT_FALSE(ParseToolStart({}));
  // Four fields, the product being absent, so there is no tool start at all rather than one with
  // an empty product.
  EXPECT_FALSE(ParseToolStart({"1028 0 1 192.168.1.10"}));
  // Commas do not separate fields: one field, a normal start.
  EXPECT_FALSE(ParseToolStart({"1028,0,1,192.168.1.10,00060000FF000004"}));
  // Fields after the fifth are ignored.
  auto six = ParseToolStart({"1033 0 0 3 0204 extra"});
  ASSERT_TRUE(six);
  EXPECT_EQ(six->productId, "0204");
}

TEST(HostCommandLine, NumbersReadLikeAtoi) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"1028", 1028}, {"abc", 0}, {"", 0}, {"12ab", 12}, {"-5", -5},
               {"99999999999999", 2147483647}};
  // Reading stops at the first character that is no digit, so "12ab" gives 12, and a number too
  // large for int stops at 2147483647.
  for (const auto& c : cases) EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

TEST(HostCommandLine, Ipv4InHostOrderOrBroadcastWhenUnreadable) {
  // The first octet lands in the highest byte: 192, 168, 1, 10 are C0, A8, 01, 0A.
  EXPECT_EQ(ParseIPv4HostOrder("192.168.1.10"), 0xC0A8010Au);
  EXPECT_EQ(ParseIPv4HostOrder("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(ParseIPv4HostOrder("not an address"), 0xFFFFFFFFu);
  EXPECT_EQ(ParseIPv4HostOrder("300.1.1.1"), 0xFFFFFFFFu);
}

TEST(HostCommandLine, ProductIdentificationsMapToModuleCodes) {
  EXPECT_EQ(ModuleCodeForProduct("00060000FF000003"), "0203");
  EXPECT_EQ(ModuleCodeForProduct("00060000FF000004"), "0204");
  EXPECT_EQ(ModuleCodeForProduct("00060000FF000205"), "0205");
  // Exact and case-sensitive; anything else is taken as the code itself.
  EXPECT_EQ(ModuleCodeForProduct("00060000ff000004"), "00060000ff000004");
  EXPECT_EQ(ModuleCodeForProduct("0405"), "0405");
}

}  // namespace
}  // namespace qrv::host
