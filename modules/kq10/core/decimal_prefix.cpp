/*
 * Parses a number in one pass over the text, without allocating or reporting errors.
 */
#include "modules/kq10/core/decimal_prefix.h"

#include <algorithm>

namespace kq10 {

long long DecimalPrefix(std::string_view text) {
  constexpr long long kLimit = 1'000'000'000'000LL;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Clamping at every digit keeps the product near ten times the limit, far inside long long,
    // however long the text.
    value = std::min(value * 10 + (text[i] - '0'), kLimit);
  }
  return negative ? -value : value;
}

}  // namespace kq10
