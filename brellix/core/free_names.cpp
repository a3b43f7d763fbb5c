/*
 * Tries candidates against the set gathered at construction. Lowest and Unique leave their result
 * unmarked, so the caller must Take a name before asking again, while FreeNumbers::Take marks its
 * own.
 */
#include "brellix/core/free_names.h"

#include <cstdio>

namespace blx {

std::string FreeNames::Lowest(const char* pattern) const {
  for (int n = 1;; ++n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    if (!Used(text)) return text;
  }
}

std::string FreeNames::Unique(const std::string& name, int& counter) const {
  if (!Used(name)) return name;
  for (;;) {
    std::string candidate = name + std::to_string(counter++);
    if (!Used(candidate)) return candidate;
  }
}

std::uint16_t FreeNumbers::Take() {
  while (m_used.count(m_next) != 0) ++m_next;
  m_used.insert(m_next);
  return m_next;
}

}  // namespace blx
