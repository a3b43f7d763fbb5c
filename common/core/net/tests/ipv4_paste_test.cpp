// A paste into one octet of an address field: a whole address, blanks round
// it allowed, fills the four; digits go into the octet with its own text
// when they make at most 255; anything else is refused.
#include "common/core/net/ipv4_paste.h"

#include <gtest/gtest.h>

#include <string>

namespace qrv {
namespace {

using Kind = Ipv4Paste::Kind;

TEST(Ipv4Paste, AnAddressADigitPartOrNeither) {
  const struct {
    const char* pasted;
    const char* octet;  // the octet's text
    std::size_t from, to;
    Kind kind;
    std::array<int, 4> octets;
    const char* part;
  } cases[] = {
      {"10.1.2.3", "0", 0, 1, Kind::Address, {10, 1, 2, 3}, ""},
      {" 192.168.1.5\n", "", 0, 0, Kind::Address, {192, 168, 1, 5}, ""},
      {"\t255.255.255.0  ", "12", 1, 1, Kind::Address, {255, 255, 255, 0}, ""},
      {"7", "1", 0, 1, Kind::Part, {}, "7"},
      {" 7 ", "", 0, 0, Kind::Part, {}, "7"},
      {"5", "2", 1, 1, Kind::Part, {}, "25"},
      {"5", "2", 0, 0, Kind::Part, {}, "52"},
      {"55", "2", 1, 1, Kind::Part, {}, "255"},
      {"6", "25", 2, 2, Kind::PartTooLarge, {}, ""},
      {"1924", "", 0, 0, Kind::PartTooLarge, {}, ""},
      {"256", "1", 0, 1, Kind::PartTooLarge, {}, ""},
      {"12:61", "1", 0, 1, Kind::Neither, {}, ""},
      {"-058", "1", 0, 1, Kind::Neither, {}, ""},
      {"10.1.2", "1", 0, 1, Kind::Neither, {}, ""},
      {"300.1.2.3", "1", 0, 1, Kind::Neither, {}, ""},
      {"10.1.2.3.4", "1", 0, 1, Kind::Neither, {}, ""},
      {"1 2", "1", 0, 1, Kind::Neither, {}, ""},
      {"", "1", 0, 1, Kind::Nothing, {}, ""},
      {" \n", "1", 0, 1, Kind::Nothing, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    const Ipv4Paste paste = ReadIpv4Paste(c.pasted, c.octet, c.from, c.to);
    EXPECT_EQ(paste.kind, c.kind);
    if (c.kind == Kind::Address) {
      EXPECT_EQ(paste.octets, c.octets);
    }
    EXPECT_EQ(paste.part, c.part);
  }
}

TEST(Ipv4Paste, TheRefusalNamesThePasteInOneShortLine) {
  EXPECT_EQ(NotAnIpv4AddressMessage(" 12:61\n"),
            "\"12:61\" is not an IP address. Paste an address such as 192.168.1.5, or a number from 0 to "
            "255 into one of its parts.");
  const std::string shown = NotAnIpv4AddressMessage("line one\nline two of a long copied text with more");
  EXPECT_EQ(shown.substr(0, 45), "\"line one line two of a long copied text ...\"");
}

}  // namespace
}  // namespace qrv
