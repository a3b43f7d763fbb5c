// What another program leaves on the clipboard, pasted into one octet of an
// IPv4 address field: an address reads back as the text it was written as
// (blanks round it aside), one octet's digits make at most three digits of
// at most 255 with the octet's text round them, and the refusal's text
// names the paste on one line of limited length.
#include <string>

#include "common/core/net/ipv4_paste.h"
#include "common/core/net/ipv4_text.h"
#include "fuzz/support/check.h"
#include "fuzz/support/input_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  // The octet as a user left it: up to three digits, a selection in it.
  const std::string octet = std::to_string(in.Byte() % 4 == 0 ? 0 : in.Byte()).substr(0, 1 + in.Byte() % 3);
  const std::size_t from = in.Byte() % (octet.size() + 1);
  const std::size_t to = from + in.Byte() % (octet.size() - from + 1);
  const auto rest = in.Rest();
  const std::string pasted(rest.begin(), rest.end());
  const qrv::Ipv4Paste paste = qrv::ReadIpv4Paste(pasted, octet, from, to);
  using Kind = qrv::Ipv4Paste::Kind;
  switch (paste.kind) {
    case Kind::Address: {
      std::uint32_t address = 0;
      for (int o : paste.octets) {
        FUZZ_CHECK(o >= 0 && o <= 255);
        address = address << 8 | static_cast<std::uint32_t>(o);
      }
      FUZZ_CHECK(pasted.find(qrv::Ipv4Text(address)) != std::string::npos);
      break;
    }
    case Kind::Part:
      FUZZ_CHECK(!paste.part.empty() && paste.part.size() <= 3);
      FUZZ_CHECK(paste.part.find_first_not_of("0123456789") == std::string::npos);
      FUZZ_CHECK(std::stoi(paste.part) <= 255);
      FUZZ_CHECK(paste.part.substr(0, from) == octet.substr(0, from));
      break;
    case Kind::Nothing:
      FUZZ_CHECK(pasted.find_first_not_of(" \t\r\n") == std::string::npos);
      break;
    case Kind::PartTooLarge:
    case Kind::Neither: {
      const std::string told = qrv::NotAnIpv4AddressMessage(pasted);
      FUZZ_CHECK(told.find('\n') == std::string::npos && told.size() < 200);
      break;
    }
  }
  FUZZ_CHECK(paste.kind == Kind::Part || paste.part.empty());
  return 0;
}
