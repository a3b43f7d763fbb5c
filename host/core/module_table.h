// The module table Config/Modules.ini, section [ModuleCode]: one key per
// module code ("%04X"), value "serial,ethernet,name,network type,library".
// The module name must equal the title of the module's document and the
// library name (without extension) the module library's file stem.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qrv::host {

struct ModuleEntry {
  std::string code;
  std::string serialColumn;    // "No" forbids the serial link
  std::string ethernetColumn;  // "No" forbids the Ethernet link
  std::string name;
  std::string networkType;
  std::string library;         // as written, e.g. "KQ-40.dll"
};

// Splits one value at ","; missing fields read as empty text.
ModuleEntry ParseModuleEntry(const std::string& code, const std::string& value);

// Whether an entry may be opened on a link type (0 serial, 1 Ethernet,
// 2 through the communication manager, which relays either kind of link).
bool LinkTypeAllows(const ModuleEntry& entry, int linkType);

// "KQ-40.dll" -> "KQ-40": the stem that names the module library file.
std::string LibraryStem(const std::string& libraryName);

// The library name that a closing module's title stands for: title + ".dll",
// where the title "KQ-95" belongs to the library "KQ-96".
std::string LibraryForModuleTitle(const std::string& title);

std::string FormatModuleCode(unsigned typeCode);  // "%04X"

class ModuleTable {
 public:
  // Reads the table in file order; a missing file gives an empty table.
  static ModuleTable Load(const std::string& iniPath);
  static ModuleTable FromEntries(std::vector<ModuleEntry> entries);

  // The entry of a code (key compared without case); nullopt when the key
  // is missing or its value is empty.
  std::optional<ModuleEntry> Find(const std::string& code) const;
  std::string NameByCode(const std::string& code) const;  // empty when unknown
  // The first code whose module name equals name exactly; "None" when none.
  std::string CodeByName(const std::string& name) const;
  const std::vector<ModuleEntry>& Entries() const { return m_entries; }

 private:
  std::vector<ModuleEntry> m_entries;
};

}  // namespace qrv::host
