// IPv4 addresses as dotted text, the one way every program and module
// writes and reads them. Addresses are held in host order (first octet in
// the top byte).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qrv {

// "%u.%u.%u.%u", first octet first.
std::string Ipv4Text(std::uint32_t address);

// The address of a strict dotted-quad text (four decimal parts 0-255, as
// inet_pton reads it); nullopt for anything else.
std::optional<std::uint32_t> ParseIpv4Text(const std::string& text);

// What an address field says when an octet is typed above 255, in the form
// of the number fields' range messages; the octet keeps its text from before.
inline constexpr const char* kOctetRangeMessage = "Please enter an integer between 0 and 255.";

}  // namespace qrv
