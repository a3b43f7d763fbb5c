/*
 * Reads the module table into a list of entries in file order and answers lookups by code or name
 * with linear searches. Load splits each key's value through ParseModuleEntry and hands the list
 * to FromEntries. The free functions translate between library names, document titles and type
 * codes, so that text from different sources can be compared.
 */
#include "host/core/module_table.h"

#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace qrv::host {

ModuleEntry ParseModuleEntry(const std::string& code, const std::string& value) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = value.find(',', start);
    // At the last field comma is npos, and substr cuts the oversized length at the end of the
    // text. An empty value still yields one empty field.
    fields.push_back(value.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Pads to five so the indexing below is valid: "Yes,No,KQ-40" gets an empty network type and
  // library. Fields beyond the fifth are ignored.
  fields.resize(std::max<std::size_t>(fields.size(), 5));
  return ModuleEntry{code, fields[0], fields[1], fields[2], fields[3], fields[4]};
}

bool LinkTypeAllows(const ModuleEntry& entry, int linkType) {
  switch (linkType) {
    // Only the exact text "No" forbids a link; an empty column or "no" allows it.
    case 0: return entry.serialColumn != "No";
    case 1: return entry.ethernetColumn != "No";
    // The manager is refused only when both columns say "No".
    case 2: return entry.serialColumn != "No" || entry.ethernetColumn != "No";
    default: return false;
  }
}

std::string LibraryStem(const std::string& libraryName) {
  for (const char* extension : {".dll", ".so"}) {
    std::string ext(extension);
    // The name must be longer than the extension, so ".dll" alone is returned unchanged and the
    // stem is empty only for an empty name. One extension at most is removed.
    if (libraryName.size() > ext.size() &&
        platform::EqualsNoCase(libraryName.substr(libraryName.size() - ext.size()), ext)) {
      return libraryName.substr(0, libraryName.size() - ext.size());
    }
  }
  return libraryName;
}

std::string LibraryForModuleTitle(const std::string& title) {
  return (title == "KQ-95" ? std::string("KQ-96") : title) + ".dll";
}

std::string FormatModuleCode(unsigned typeCode) {
  // The mask keeps the low 16 bits, so the code has exactly four digits: 0x12345 gives "2345".
  return platform::FormatC("%04X", typeCode & 0xFFFFu);
}

ModuleTable ModuleTable::Load(const std::string& iniPath) {
  std::vector<ModuleEntry> entries;
  for (const std::string& line : platform::IniSectionLines(iniPath, "ModuleCode")) {
    std::size_t equals = line.find('=');
    // Lines without "=" are not keys and add no entry.
    if (equals == std::string::npos) continue;
    // Each key's value as the INI reader gives it: the first key of that
    // name, without the quotes that may enclose it.
    std::string code = platform::Trim(line.substr(0, equals));
    entries.push_back(ParseModuleEntry(code, platform::IniGetString(iniPath, "ModuleCode", code)));
  }
  return FromEntries(std::move(entries));
}

ModuleTable ModuleTable::FromEntries(std::vector<ModuleEntry> entries) {
  ModuleTable table;
  table.m_entries = std::move(entries);
  return table;
}

std::optional<ModuleEntry> ModuleTable::Find(const std::string& code) const {
  for (const ModuleEntry& entry : m_entries) {
    if (!platform::EqualsNoCase(entry.code, code)) continue;
    // The first key of that name wins, as the INI reader would return it.
    bool empty = entry.serialColumn.empty() && entry.ethernetColumn.empty() &&
                 entry.name.empty() && entry.networkType.empty() && entry.library.empty();
    // A value of bare commas also counts as empty. The search ends here, so a later key of the
    // same name is not tried.
    if (empty) return std::nullopt;
    return entry;
  }
  return std::nullopt;
}

std::string ModuleTable::NameByCode(const std::string& code) const {
  auto entry = Find(code);
  return entry ? entry->name : std::string();
}

// The name comparison is case-sensitive, unlike the code comparison in Find. Callers must test for
// the text "None", as an unknown name does not give an empty result.
std::string ModuleTable::CodeByName(const std::string& name) const {
  for (const ModuleEntry& entry : m_entries) {
    if (entry.name == name) return entry.code;
  }
  return "None";
}

}  // namespace qrv::host
