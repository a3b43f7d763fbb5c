/*
 * Finds and loads the module libraries in a folder, tracks which modules are open, and combines
 * both with the module table to decide what an open request means. Scan fills the library list
 * that Find searches, and PlanModuleOpen consults the table, the link type, the libraries and the
 * open list in that order. The plan points into the library list, so it must not outlive an
 * UnloadAll.
 */
#include "host/core/module_registry.h"

#include <dirent.h>

#include <algorithm>

#include "platform/file_util.h"
#include "platform/text_util.h"

namespace qrv::host {

ModuleLibrary::ModuleLibrary(std::string path, std::unique_ptr<platform::SharedLibrary> library)
    : m_path(std::move(path)), m_library(std::move(library)) {}

std::string ModuleLibrary::Stem() const { return LibraryStem(platform::BaseName(m_path)); }

namespace {

std::vector<std::string> SharedLibrariesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened counts as one without libraries.
  if (!dir) return names;
  while (dirent* item = readdir(dir)) {
    std::string name = item->d_name;
    // The length test keeps substr in range and skips a file named just ".so".
    if (name.size() > 3 && platform::EqualsNoCase(name.substr(name.size() - 3), ".so")) {
      names.push_back(name);
    }
  }
  closedir(dir);
  // readdir gives no defined order; sorting makes the load order repeatable, and with it the
  // library Find picks when two stems differ only by case.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// New libraries are appended to those already held, so the result is the total after this scan.
std::size_t ModuleLibraries::Scan(const std::string& folder) {
  for (const std::string& name : SharedLibrariesIn(folder)) {
    std::string path = platform::JoinPath(folder, name);
    if (auto library = platform::SharedLibrary::Open(path, "DLLDocTemplate"))
      m_libraries.push_back(std::make_unique<ModuleLibrary>(path, std::move(library)));
  }
  return m_libraries.size();
}

const ModuleLibrary* ModuleLibraries::Find(const std::string& libraryName) const {
  std::string stem = LibraryStem(libraryName);
  // A table entry without a library field arrives here as empty text and matches nothing.
  if (stem.empty()) return nullptr;
  for (const auto& library : m_libraries) {
    if (platform::EqualsNoCase(library->Stem(), stem)) return library.get();
  }
  return nullptr;
}

bool OpenModuleList::Contains(const std::string& library) const {
  return std::any_of(m_modules.begin(), m_modules.end(),
                     [&](const OpenModule& m) { return m.library == library; });
}

void OpenModuleList::Add(const std::string& library, const std::string& code) {
  m_modules.push_back({library, code});
}

bool OpenModuleList::Remove(const std::string& library) {
  // Takes out the first match only; Add does not check for duplicates, so a library added twice
  // needs two removals.
  auto it = std::find_if(m_modules.begin(), m_modules.end(),
                         [&](const OpenModule& m) { return m.library == library; });
  if (it == m_modules.end()) return false;
  m_modules.erase(it);
  return true;
}

ModuleOpenPlan PlanModuleOpen(const std::string& code, int linkType, const ModuleTable& table,
                              const ModuleLibraries& libraries, const OpenModuleList& open) {
  ModuleOpenPlan plan;
  auto entry = table.Find(code);
  // The plan starts as Refused, and each early return keeps that. An unknown code or forbidden
  // link leaves the entry empty, while a library that is not loaded leaves the entry filled and
  // the library null, so the caller can tell the cases apart.
  if (!entry || !LinkTypeAllows(*entry, linkType)) return plan;
  plan.entry = *entry;
  plan.library = libraries.Find(entry->library);
  if (!plan.library) return plan;
  // The open list compares exactly, unlike the library lookup, so Add must be given the name as
  // the table writes it.
  plan.decision = open.Contains(entry->library) ? OpenDecision::AlreadyOpen : OpenDecision::OpenNow;
  return plan;
}

}  // namespace qrv::host
