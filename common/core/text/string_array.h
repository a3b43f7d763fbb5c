// A string array with search, case-blind sort and double-NUL list forms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class meStringArray : public std::vector<std::string> {
 public:
  using std::vector<std::string>::vector;

  int GetSize() const { return static_cast<int>(size()); }
  int Add(const std::string& s) {
    push_back(s);
    return GetSize() - 1;
  }
  const std::string& GetAt(int i) const { return at(static_cast<std::size_t>(i)); }

  // Index of the first item equal to text (case counts), -1 when none.
  int Find(std::string_view text) const;
  // Swaps items i and i+1 when item i sorts after item i+1 without regard to
  // case. Throws std::invalid_argument when i+1 is outside the array.
  bool SwapIfGreater(int i);
  // Ascending, without regard to case; equal items keep their order.
  void Sort();

  // All items as a double-NUL list (each item NUL-terminated, then one more
  // NUL). The text stays valid until the next call or the array's end.
  const std::string& ToMultiSz();
  // Appends each string of a double-NUL list (bounded by list.size()); the
  // first string is taken even when empty. Returns the new item count.
  int FromMultiSz(std::string_view list);

 private:
  std::string m_multiSz;
};
