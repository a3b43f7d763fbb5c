// Index access to the owned record lists: null for a position that names
// nothing, so no operation trusts an index it has not looked up.
#pragma once

#include <memory>
#include <vector>

namespace blx {

template <typename T>
T* At(std::vector<std::unique_ptr<T>>& list, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(i)].get();
}

template <typename T>
bool ValidIndex(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

template <typename T>
int Count(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}

}  // namespace blx
