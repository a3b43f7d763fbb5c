/*
 * Turns typed hex text into a signed 32-bit number, digit by digit.
 */
#include "common/core/text/parse_hex.h"

std::int32_t ParseHexText(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  std::uint32_t value = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      break;
    }
    // Older digits are shifted out at the top: "123456789" gives 0x23456789, and "FFFFFFFF" ends
    // up as -1.
    value = (value << 4) | digit;
  }
  return static_cast<std::int32_t>(value);
}
