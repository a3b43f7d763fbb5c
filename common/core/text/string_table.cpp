/*
 * Keeps texts by id and resolves a lookup through a chain of tables, nearest first. Both ways to
 * fill a table, the constructor's entries and FromKeys, go through Add, where the first entry of
 * an id wins. Tables below are held by pointer and searched at each lookup, while texts taken from
 * the shared table are copied during construction.
 */
#include "common/core/text/string_table.h"

#include <cctype>
#include <charconv>

namespace qrv {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter because std::tolower is undefined for negative values, which bytes above
    // 0x7F can be as plain char.
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// The id a key names: exactly prefix + the id's decimal spelling (so "0500"
// or "+5" name none, as a lookup by the id's spelling would not find them).
std::optional<int> IdOfKey(const std::string& key, const std::string& prefix) {
  if (!StartsWithNoCase(key, prefix)) return std::nullopt;
  const char* first = key.data() + prefix.size();
  const char* last = key.data() + key.size();
  int id = 0;
  const auto [end, error] = std::from_chars(first, last, id);
  // Rejects an overflowing number, a bare prefix and trailing characters such as "8x".
  if (error != std::errc() || end != last) return std::nullopt;
  if (std::string(first, last) != std::to_string(id)) return std::nullopt;
  return id;
}

}  // namespace

StringTable::StringTable(std::initializer_list<StringEntry> entries, const StringTable* below,
                         const StringTable* shared)
    : m_below(below) {
  if (!shared) shared = below;
  for (const StringEntry& entry : entries) {
    // An entry with neither a text nor a standsFor is dropped, so its id is still looked up below.
    if (entry.text) {
      Add(entry.id, *entry.text, entry.standsFor);
    } else if (shared && entry.standsFor != 0) {
      // An id the shared table lacks gives an empty text, and that entry still hides the tables
      // below.
      Add(entry.id, shared->Text(entry.standsFor), entry.standsFor);
    }
  }
}

StringTable StringTable::FromKeys(const KeyValues& values, const std::string& prefix) {
  StringTable table;
  for (const auto& [key, text] : values) {
    if (auto id = IdOfKey(key, prefix)) table.Add(*id, text);
  }
  return table;
}

void StringTable::Add(int id, std::string text, int standsFor) {
  m_entries.emplace(id, Held{std::move(text), standsFor});
}

std::optional<std::string> StringTable::Find(int id) const {
  for (const StringTable* table = this; table; table = table->m_below) {
    const auto it = table->m_entries.find(id);
    // An empty text counts as found and ends the search.
    if (it != table->m_entries.end()) return it->second.text;
  }
  return std::nullopt;
}

std::string StringTable::Text(int id) const { return Find(id).value_or(std::string()); }

std::map<int, StringEntry> StringTable::Standing() const {
  std::map<int, StringEntry> standing;
  for (const auto& [id, entry] : m_entries) {
    // When several entries stand for one shared message, the lowest id is kept, as m_entries runs
    // in ascending order and emplace does not overwrite.
    if (entry.standsFor != 0) standing.emplace(entry.standsFor, StringEntry{id, entry.text, entry.standsFor});
  }
  return standing;
}

std::string TranslatedText(const StringTable* translation, const StringTable& own, int id) {
  if (translation) {
    if (auto text = translation->Find(id)) return *text;
  }
  return own.Text(id);
}

}  // namespace qrv
