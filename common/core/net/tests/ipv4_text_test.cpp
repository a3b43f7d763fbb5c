/*
 * Pins the octet order of the written text and the strictness of the parser.
 */
#include <gtest/gtest.h>

#include "common/core/net/ipv4_text.h"

namespace qrv {
namespace {

TEST(Ipv4Text, FirstOctetFirst) {
  // 0xC0, 0xA8, 0x01, 0x0A are 192, 168, 1, 10.
  EXPECT_EQ(Ipv4Text(0xC0A8010A), "192.168.1.10");
  EXPECT_EQ(Ipv4Text(0), "0.0.0.0");
  EXPECT_EQ(Ipv4Text(0xFFFFFFFF), "255.255.255.255");
}

TEST(Ipv4Text, ReadsOnlyAStrictDottedQuad) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> address;
  };
  // Refusals cover range, part count, a leading blank, empty text and a leading zero.
  const Case cases[] = {
      {"127.0.0.2", 0x7F000002}, {"255.255.255.255", 0xFFFFFFFF}, {"0.0.0.0", 0},
      {"256.1.1.1", std::nullopt}, {"1.2.3", std::nullopt}, {"1.2.3.4.5", std::nullopt},
      {" 1.2.3.4", std::nullopt},  {"", std::nullopt},          {"01.2.3.4", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIpv4Text(c.text), c.address) << c.text;
}

}  // namespace
}  // namespace qrv
