/*
 * Converts between host-order addresses and dotted text, leaving the strict parsing to inet_pton
 * and the byte order to ntohl.
 */
#include "common/core/net/ipv4_text.h"

#include <arpa/inet.h>

#include <cstdio>

namespace qrv {

std::string Ipv4Text(std::uint32_t a) {
  // Fits the longest text: 15 characters and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF,
                a & 0xFF);
  return text;
}

std::optional<std::uint32_t> ParseIpv4Text(const std::string& text) {
  in_addr address{};
  if (inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
  return ntohl(address.s_addr);
}

}  // namespace qrv
