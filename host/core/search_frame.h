// The host's one request of the module configuration protocol, the search,
// and the checks a reply passes before the search uses it. The serial
// framing and the byte order are the protocol's own (comm/wire).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qrv::host {

inline constexpr int kSearchPort = 20006;
inline constexpr std::size_t kHeaderSize = 36;
inline constexpr std::size_t kMinSearchReply = 62;  // header and block 0; serial: with checksum
inline constexpr std::size_t kReplyRowSize = 100;
inline constexpr std::size_t kReplyAddressOffset = 72;  // node IPv4, first octet first
inline constexpr std::uint16_t kSearchTypeCode = 0x0405;

using Bytes = std::vector<std::uint8_t>;

// 36 bytes: type code 0x0405, version 1, everything else 0 (command 0 =
// search, transaction id 0).
Bytes BuildSearchRequest();

// True when data (an unframed serial reply with its checksum byte, or a
// datagram) is a search reply: long enough, answering transaction id 0,
// and on a serial link with a checksum that sums to zero.
bool IsValidSearchReply(const std::uint8_t* data, std::size_t length, bool serial);

}  // namespace qrv::host
