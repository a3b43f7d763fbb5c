// Zero-padded text fields of a parameter block: a field's text ends at its
// first zero byte or at its width, whichever comes first, so a text that
// fills the whole field carries no terminating zero.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fw {

inline std::string GetBlockText(const std::uint8_t* field, std::size_t width) {
  const char* text = reinterpret_cast<const char*>(field);
  return std::string(text, strnlen(text, width));
}

// The text cut to the field's width; the rest of the field zeroed.
inline void PutBlockText(std::uint8_t* field, std::size_t width, const std::string& text) {
  const std::size_t n = std::min(width, text.size());
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, width - n);
}

}  // namespace fw
