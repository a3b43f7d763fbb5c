// How KQ-10's rule tabs read a number from a cell or a value box: a decimal
// prefix (leading blanks and one sign allowed, reading stops at the first
// other character, nothing read is 0). Far too many digits saturate, so a
// typed 99999999999 stays out of every range instead of wrapping into one.
#pragma once

#include <string_view>

namespace kq10 {

long long DecimalPrefix(std::string_view text);

}  // namespace kq10
