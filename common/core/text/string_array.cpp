/*
 * Searches, sorts and converts a list of strings. Sort works only through SwapIfGreater, so one
 * comparison decides the case-blind order, while Find compares exact bytes. ToMultiSz rebuilds a
 * member buffer and returns a reference to it, and FromMultiSz appends to the items already held.
 */
#include "common/core/text/string_array.h"

#include <stdexcept>

#include "platform/text_util.h"

int meStringArray::Find(std::string_view text) const {
  for (std::size_t i = 0; i < size(); ++i) {
    if ((*this)[i] == text) return static_cast<int>(i);
  }
  return -1;
}

bool meStringArray::SwapIfGreater(int i) {
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= size()) {
    throw std::invalid_argument("meStringArray::SwapIfGreater: index out of range");
  }
  auto& a = (*this)[static_cast<std::size_t>(i)];
  auto& b = (*this)[static_cast<std::size_t>(i) + 1];
  // Equal items are left alone, which keeps Sort stable and lets its loop end.
  if (platform::CompareNoCase(a, b) <= 0) return false;
  a.swap(b);
  return true;
}

void meStringArray::Sort() {
  // A bubble sort, as the lists are short and stable order matters.
  bool swapped = true;
  while (swapped && size() > 1) {
    swapped = false;
    // The call stands left of || so that it runs even after an earlier swap in the same pass.
    for (int i = 0; i + 1 < GetSize(); ++i) swapped = SwapIfGreater(i) || swapped;
  }
}

const std::string& meStringArray::ToMultiSz() {
  m_multiSz.clear();
  for (const auto& s : *this) {
    m_multiSz += s;
    m_multiSz += '\0';
  }
  m_multiSz += '\0';
  if (empty()) m_multiSz += '\0';  // an empty list still has its two NULs
  return m_multiSz;
}

int meStringArray::FromMultiSz(std::string_view list) {
  std::size_t pos = 0;
  bool first = true;
  while (pos < list.size() || first) {
    std::size_t end = list.find('\0', pos);
    if (end == std::string_view::npos) end = list.size();
    // Past the first string, an empty one ends the list: "a\0\0b" adds only "a".
    if (end == pos && !first) break;
    push_back(std::string(list.substr(pos, end - pos)));
    first = false;
    pos = end + 1;
  }
  return GetSize();
}
