/*
 * Turns address bytes into colon-separated hexadecimal text and back; parsing counts digits alone,
 * so colon positions don't matter.
 */
#include "modules/gateway/core/basic_page_layout.h"

#include <cctype>
#include <cstdio>

namespace gw::basic_layout {

std::string Ipv6Text(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Bytes go in pairs: an odd last byte is dropped, and an empty span gives empty text.
  for (std::size_t i = 0; i + 1 < bytes.size() && i < kIpv6Bytes; i += 2) {
    char group[8];
    std::snprintf(group, sizeof group, "%02X%02X", bytes[i], bytes[i + 1]);
    if (!text.empty()) text += ':';
    text += group;
  }
  return text;
}

std::optional<std::array<std::uint8_t, kIpv6Bytes>> ParseIpv6Text(const std::string& text) {
  std::array<std::uint8_t, kIpv6Bytes> bytes{};
  std::size_t digits = 0;
  for (char c : text) {
    if (digits == 2 * kIpv6Bytes) break;
    if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
    const int v = std::isdigit(static_cast<unsigned char>(c))
                      ? c - '0'
                      : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    // The earlier digit moves to the high half: "2A" makes 0x02, then 0x2A.
    bytes[digits / 2] = static_cast<std::uint8_t>(bytes[digits / 2] << 4 | v);
    ++digits;
  }
  if (digits < 2 * kIpv6Bytes) return std::nullopt;
  return bytes;
}

}  // namespace gw::basic_layout
