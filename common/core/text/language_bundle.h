// A language bundle: the host's texts in one language, in a UTF-8 INI file
// beside the program named like the program plus the language's
// three-letter abbreviation and ".lang" (Quorvin + CHT + .lang).
//
//   [Language]  LanguageId=1028          the language it carries (optional)
//   [Strings]   500=...                  string table, by string id
//   [Menu]      15350=...   &File=...    menu items by command id, pop-up
//                                        menus by their English label
//   [Dialog 100]  Caption=...  11250=... dialog caption and control texts
//
// Values may write a line break as \n, a tab as \t and a backslash as \\.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/core/text/language_ids.h"
#include "common/core/text/string_table.h"

namespace qrv {

class LanguageBundle {
 public:
  // nullopt when the file cannot be read.
  static std::optional<LanguageBundle> Load(const std::string& path);

  // The [Language] LanguageId, 0 when the bundle names none.
  LangId Language() const { return m_language; }
  std::optional<std::string> String(int id) const { return m_strings.Find(id); }
  // The [Strings] section as a table, to lay over a program's own texts.
  const StringTable& Strings() const { return m_strings; }
  // key: a command id in decimal, or a pop-up menu's English label.
  std::optional<std::string> MenuText(const std::string& key) const;
  std::optional<std::string> DialogText(int dialogId, const std::string& key) const;

 private:
  using Section = std::map<std::string, std::string>;  // keys lower-cased
  static std::optional<std::string> Find(const Section& section, const std::string& key);

  LangId m_language = 0;
  StringTable m_strings;
  Section m_menu;
  std::map<int, Section> m_dialogs;
};

// The language a bundle file declares; 0 when it cannot be read or names none.
LangId GetFileLanguage(const std::string& path);

}  // namespace qrv
