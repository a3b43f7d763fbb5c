// Two byte strings that differ at most in the case of their letters (an
// ASCII frame may be answered in either case).
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace fuzz {

inline bool SameIgnoringCase(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](std::uint8_t x, std::uint8_t y) {
           return std::toupper(x) == std::toupper(y);
         });
}

}  // namespace fuzz
