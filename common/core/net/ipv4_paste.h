// What a text pasted into one part (octet) of an IPv4 address field holds:
// a whole dotted address, which fills the four parts whichever one the paste
// went into, or digits that make one part with the text already there. Blanks
// round the pasted text are a copy's leftovers and count for nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace qrv {

struct Ipv4Paste {
  enum class Kind {
    Nothing,      // blanks only: nothing to paste
    Address,      // a whole address: octets
    Part,         // one part's digits: part, the part's whole text afterwards
    PartTooLarge, // digits, but the part would hold more than 255
    Neither,      // anything else
  };
  Kind kind = Kind::Nothing;
  std::array<int, 4> octets{};
  std::string part;
};

// The paste of pasted over partText's characters from..to (the selection, or
// the caret when from == to).
Ipv4Paste ReadIpv4Paste(const std::string& pasted, const std::string& partText, std::size_t from,
                        std::size_t to);

// The box's text for a paste that is neither an address nor a part's digits.
std::string NotAnIpv4AddressMessage(const std::string& pasted);

}  // namespace qrv
