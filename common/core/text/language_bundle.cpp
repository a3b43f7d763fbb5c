/*
 * Loads a language file into memory and answers text lookups from it. Load reads the sections
 * through the platform INI functions, lower-cases the keys and resolves the escapes in the values;
 * later lookups do not touch the file. Find lower-cases the requested key in the same way, so menu
 * and dialog keys match without regard to ASCII case.
 */
#include "common/core/text/language_bundle.h"

#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace qrv {
namespace {

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept. Before a character other than
    // n or t it is dropped, so \q gives q.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

// The first spelling of a key wins, as with the profile functions.
std::map<std::string, std::string> ReadSection(const std::string& path, const std::string& name) {
  std::map<std::string, std::string> section;
  for (const std::string& line : platform::IniSectionLines(path, name)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = platform::ToLowerAscii(platform::Trim(line.substr(0, eq)));
    // emplace keeps an existing key, which makes the first spelling win. The split is at the first
    // equals sign, so a value may hold more of them. Trimming runs before unescaping, so a \n or
    // \t at the end of a value survives.
    section.emplace(key, Unescape(platform::Trim(line.substr(eq + 1))));
  }
  return section;
}

// "Dialog 100" -> 100; nullopt for other section names.
std::optional<int> DialogIdOf(const std::string& sectionName) {
  const std::string prefix = "dialog ";
  const std::string lower = platform::ToLowerAscii(sectionName);
  if (lower.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string digits = platform::Trim(lower.substr(prefix.size()));
  // Nine digits reach at most 999999999, which fits an int, so stoi cannot throw.
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(digits);
}

LangId ParseLanguageId(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  const long value = std::stol(text);
  // Five digits can still exceed 16 bits. Such a value becomes 0 instead of being cut down: 70000
  // would otherwise turn into 4464.
  return value > 0xFFFF ? 0 : static_cast<LangId>(value);
}

}  // namespace

std::optional<LanguageBundle> LanguageBundle::Load(const std::string& path) {
  // The bytes are not used; the read only makes an unreadable file give nullopt instead of an
  // empty bundle.
  if (!platform::ReadFileBytes(path)) return std::nullopt;
  LanguageBundle bundle;
  bundle.m_language = ParseLanguageId(platform::IniGetString(path, "Language", "LanguageId"));
  const Section strings = ReadSection(path, "Strings");
  bundle.m_strings = StringTable::FromKeys({strings.begin(), strings.end()});
  bundle.m_menu = ReadSection(path, "Menu");
  for (const std::string& name : platform::IniSectionNames(path)) {
    // "Dialog 100" and "Dialog 0100" both give id 100; the first one listed is kept.
    if (auto id = DialogIdOf(name)) bundle.m_dialogs.emplace(*id, ReadSection(path, name));
  }
  return bundle;
}

std::optional<std::string> LanguageBundle::Find(const Section& section, const std::string& key) {
  auto it = section.find(platform::ToLowerAscii(key));
  if (it == section.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> LanguageBundle::MenuText(const std::string& key) const {
  return Find(m_menu, key);
}

std::optional<std::string> LanguageBundle::DialogText(int dialogId, const std::string& key) const {
  auto it = m_dialogs.find(dialogId);
  if (it == m_dialogs.end()) return std::nullopt;
  return Find(it->second, key);
}

LangId GetFileLanguage(const std::string& path) {
  auto bundle = LanguageBundle::Load(path);
  return bundle ? bundle->Language() : 0;
}

}  // namespace qrv
