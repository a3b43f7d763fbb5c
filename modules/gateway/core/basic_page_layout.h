// Where the gateway's Basic page finds its fields in blocks 0 and 11, and
// the IPv6 address text of the page's masked edit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gw::basic_layout {

// Block 0.
inline constexpr std::size_t kNameOffset = 4, kIpOffset = 36, kNetmaskOffset = 40,
                             kGatewayOffset = 44, kIpConfigOffset = 58, kIpv6EnableOffset = 62,
                             kIpv6Offset = 64, kIpv6Bytes = 16, kBlock0Bytes = 80;
// The block 0 of the EtherNet/IP gateway ends after its application
// protocol word; every gateway's holds the fields up to the IP configuration.
inline constexpr std::size_t kAppProtocolOffset = 60, kAppProtocolBlock0Bytes = 64,
                             kIpv4Block0Bytes = 60;
// Block 11.
inline constexpr std::size_t kBaudCodesOffset = 14, kStationOffset = 16, kModbusTimeoutOffset = 26,
                             kDelayOffset = 28, kKeepAliveOffset = 30, kBlock11MinBytes = 32;

// "XXXX:XXXX:...": eight groups of four upper-case hexadecimal digits.
std::string Ipv6Text(std::span<const std::uint8_t> bytes);
// The 16 bytes of a text's first 32 hexadecimal digits (separators and any
// other characters add none); nothing when it holds fewer.
std::optional<std::array<std::uint8_t, kIpv6Bytes>> ParseIpv6Text(const std::string& text);

}  // namespace gw::basic_layout
