// Texts by string id, as data: every program and module keeps its texts in
// tables of this kind and looks them up the same way. A table may lie over
// another (a module's over its family's over the framework's): an id the
// table lacks is looked up in the one below. A language's bundle is a table
// too, put over the program's own texts where they are shown translated.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qrv {

struct StringEntry {
  int id = 0;
  // None: the shared message's own text (see standsFor).
  std::optional<std::string> text;
  // The id of a message of a shared table that this entry shows under its
  // own id (0: none). A module that numbers the framework's messages its
  // own way says so here, with its own text or none for the shared one.
  int standsFor = 0;
};

// A shared message under another id, worded as the shared table words it.
inline StringEntry Renumbered(int id, int sharedId) { return {id, std::nullopt, sharedId}; }

class StringTable {
 public:
  StringTable() = default;
  // The first entry of an id counts; below, when given, must outlive this
  // table. shared: the table whose ids the entries' standsFor name, which
  // gives the text of an entry without one (below when not given).
  StringTable(std::initializer_list<StringEntry> entries, const StringTable* below = nullptr,
              const StringTable* shared = nullptr);
  // The entries of an INI-like section whose keys are prefix + a decimal id
  // (prefix matched without regard to case; "Str97", "500"); other keys are
  // no ids. The first spelling of an id counts.
  using KeyValues = std::vector<std::pair<std::string, std::string>>;
  static StringTable FromKeys(const KeyValues& values, const std::string& prefix = {});

  // The text of id in this table, else in the tables below it; nullopt when
  // none has it.
  std::optional<std::string> Find(int id) const;
  // The same, empty when no table has it.
  std::string Text(int id) const;
  // The entries of this table (not those below) that stand for a shared
  // message, each with its text, keyed by the shared message's id.
  std::map<int, StringEntry> Standing() const;
  bool Empty() const { return m_entries.empty(); }

 private:
  struct Held {
    std::string text;
    int standsFor = 0;
  };
  void Add(int id, std::string text, int standsFor = 0);

  std::map<int, Held> m_entries;
  const StringTable* m_below = nullptr;
};

// The text of id as shown in a language: the translation's text when it
// has one, else the program's own from its table (and those below it).
std::string TranslatedText(const StringTable* translation, const StringTable& own, int id);

}  // namespace qrv
