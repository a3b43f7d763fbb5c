// Config/Modules.ini as the host reads it: the module table, the look-ups
// the host makes in it (by code, by name), what opening a module of each
// code means on each link type, and the Configure dialog's groups. Every
// key line becomes one entry; a look-up by code gives the first entry of
// that code; an entry's fields written back as its value read the same; a
// code is refused where its link columns forbid the link and with no
// module library loaded; a group of the dialog offers a module once and no
// open one. A table written with the INI writer reads back the same.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "host/core/configure_model.h"
#include "host/core/module_registry.h"
#include "host/core/module_table.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace {

using qrv::host::ModuleEntry;
using qrv::host::ModuleTable;

constexpr std::size_t kMaxEntries = 24;  // bounds the work per input

bool Same(const ModuleEntry& a, const ModuleEntry& b) {
  return a.code == b.code && a.serialColumn == b.serialColumn && a.ethernetColumn == b.ethernetColumn &&
         a.name == b.name && a.networkType == b.networkType && a.library == b.library;
}

std::string Value(const ModuleEntry& e) {
  return e.serialColumn + "," + e.ethernetColumn + "," + e.name + "," + e.networkType + "," + e.library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteTempFile("Modules.ini", data, size);
  const ModuleTable table = ModuleTable::Load(path);
  const auto& entries = table.Entries();
  std::size_t keyLines = 0;
  for (const std::string& line : platform::IniSectionLines(path, "ModuleCode")) keyLines += line.find('=') != std::string::npos;
  FUZZ_CHECK(entries.size() == keyLines);

  qrv::host::ModuleLibraries noLibraries;
  qrv::host::OpenModuleList open;
  if (!entries.empty()) open.Add(entries.front().library, entries.front().code);
  std::vector<std::pair<std::string, std::string>> firstOfEachCode;
  for (std::size_t i = 0; i < entries.size() && i < kMaxEntries; ++i) {
    const ModuleEntry& e = entries[i];
    FUZZ_CHECK(Same(qrv::host::ParseModuleEntry(e.code, Value(e)), e));
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [&](const ModuleEntry& o) { return platform::EqualsNoCase(o.code, e.code); });
    const auto found = table.Find(e.code);
    const bool blank = Value(*first) == ",,,,";
    FUZZ_CHECK(found.has_value() == !blank);
    if (found) FUZZ_CHECK(Same(*found, *first));
    FUZZ_CHECK(table.NameByCode(e.code) == (found ? found->name : std::string()));
    const std::string byName = table.CodeByName(e.name);
    FUZZ_CHECK(std::any_of(entries.begin(), entries.end(),
                           [&](const ModuleEntry& o) { return o.code == byName && o.name == e.name; }));
    // An INI value keeps no blanks at its ends and loses enclosing quotes,
    // so only values without them can be written back as they stand.
    const std::string value = Value(e);
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (first == entries.begin() + static_cast<long>(i) && platform::Trim(value) == value && !quoted)
      firstOfEachCode.emplace_back(e.code, value);

    for (int link : {0, 1, 2, 3}) {
      const bool allowed = qrv::host::LinkTypeAllows(e, link);
      if (link == 2) FUZZ_CHECK(allowed == (qrv::host::LinkTypeAllows(e, 0) || qrv::host::LinkTypeAllows(e, 1)));
      if (link == 3) FUZZ_CHECK(!allowed);
      const auto plan = qrv::host::PlanModuleOpen(e.code, link, table, noLibraries, open);
      FUZZ_CHECK(plan.decision == qrv::host::OpenDecision::Refused && plan.library == nullptr);
    }
  }

  // The dialog's tree is searched from a module's group onward, so a group
  // lists a module once, though an earlier group may list it too.
  std::set<std::string> types;
  for (const auto& group : qrv::host::BuildConfigureGroups(table, open)) {
    FUZZ_CHECK(types.insert(group.networkType).second);
    std::set<std::string> offered;
    for (const std::string& name : group.modules) {
      FUZZ_CHECK(offered.insert(name).second);
      FUZZ_CHECK(!open.Contains(name + ".dll"));
    }
  }

  // Written by the INI writer (when it takes every name and value), the
  // table reads back with the same entry for each code.
  const std::string copy = fuzz::TempFolder() + "/Modules-copy.ini";
  std::remove(copy.c_str());
  if (platform::IniWriteStrings(copy, "ModuleCode", firstOfEachCode)) {
    const ModuleTable again = ModuleTable::Load(copy);
    for (const auto& [code, value] : firstOfEachCode) {
      const auto before = table.Find(code);
      const auto after = again.Find(code);
      FUZZ_CHECK(before.has_value() == after.has_value());
      if (before) FUZZ_CHECK(Value(*before) == Value(*after));
    }
  }
  return 0;
}
