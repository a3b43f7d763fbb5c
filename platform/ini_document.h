// The text of one INI file as lines, with the lookups of the Windows
// private-profile functions: names compared without case, the first section
// of a name and the first key of a name in it win, malformed lines kept and
// never matched. Serialize gives the lines back byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

enum class IniLineKind { Blank, Comment, Section, Key, Other };

struct IniLine {
  std::string text;  // without its line end
  std::string eol;   // "\r\n", "\n", "\r" or empty for a last line without one
  IniLineKind kind = IniLineKind::Other;
  std::string name;  // section or key name, trimmed
};

class IniDocument {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  void Parse(std::string_view text);
  std::string Serialize() const;

  // Index of the first section header of that name, or npos.
  std::size_t FindSection(const std::string& section) const;
  // One past the last line of the section whose header is at index h.
  std::size_t SectionEnd(std::size_t h) const;
  // Index of the first key of that name in the section at h, or npos.
  std::size_t FindKey(std::size_t h, const std::string& key) const;

  // Makes lookups take constant time, for a document read many times and
  // changed no more (an import's thousands of reads). Any change drops it.
  void BuildIndex();

  // The value of a key line as the platform returns it: blanks trimmed,
  // then one surrounding pair of matching quotes removed.
  static std::string ValueOf(const IniLine& line);

  // Where a new key goes: after the last non-blank line of the section, so a
  // blank line that separates it from the next section stays in place.
  std::size_t InsertionPoint(std::size_t h) const;
  // Index of the header of the section, appended at the end when missing.
  std::size_t EnsureSection(const std::string& section);
  void Insert(std::size_t i, const std::string& text);
  void Erase(std::size_t from, std::size_t to);
  // Sets key=value in the section at h, keeping the stored spelling of a
  // name that is there.
  void SetKey(std::size_t h, const std::string& key, const std::string& value);

  const std::vector<IniLine>& Lines() const { return m_lines; }

 private:
  std::string Eol() const;

  std::vector<IniLine> m_lines;
  // Built by BuildIndex: lower-case name to the first header, and per header
  // lower-case key name to its first key line in that section.
  bool m_indexed = false;
  std::unordered_map<std::string, std::size_t> m_sectionIndex;
  std::unordered_map<std::size_t, std::unordered_map<std::string, std::size_t>> m_keyIndex;
};

}  // namespace platform
