// The names and numbers a list leaves free, found once per add or paste.
// The list's names (or numbers) are gathered in one pass and every one given
// out joins them, so an add or a paste of k records into a list of n costs
// n + k look-ups instead of a scan of the list for every candidate.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "brellix/core/record_list.h"

namespace blx {

class FreeNames {
 public:
  template <class Kind>
  explicit FreeNames(const RecordList<Kind>& list) {
    for (const auto& record : list) m_used.insert(FieldText(record.*Kind::kName));
  }

  bool Used(const std::string& name) const { return m_used.count(name) != 0; }
  // A name given to a record, as its field holds it: later ones avoid it.
  void Take(const std::string& name) { m_used.insert(name); }

  // The text of pattern (one %d) with the lowest number from 1 that is free.
  std::string Lowest(const char* pattern) const;
  // name itself when it is free, else the first free of name followed by
  // counter, counter + 1 ... (counter runs on, for the next name to start
  // where this one stopped).
  std::string Unique(const std::string& name, int& counter) const;

 private:
  std::unordered_set<std::string> m_used;
};

class FreeNumbers {
 public:
  // number: the record's field the list keeps unique (a group's id, a
  // command's number).
  template <class List, class Number>
  FreeNumbers(const List& list, Number number) {
    for (const auto& record : list) m_used.insert(record.*number);
  }

  // The lowest number from 1 that no record has and none taken before; taken.
  // Numbers only join, so the search goes on from the last one given.
  std::uint16_t Take();

 private:
  std::unordered_set<std::uint16_t> m_used;
  std::uint16_t m_next = 1;
};

}  // namespace blx
