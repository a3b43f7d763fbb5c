// The module libraries beside the program and the list of open modules.
// A module library is any *.so in the program folder that exports
// DLLDocTemplate; it stays loaded until the registry is destroyed, which
// must happen after the templates it made are gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/module_table.h"
#include "platform/shared_library.h"

namespace qrv::host {

// DLLDocTemplate: no arguments, returns a new document template the caller
// owns. The template type belongs to the toolkit side, so it stays opaque here.
using ModuleEntryPoint = void* (*)();

class ModuleLibrary {
 public:
  // Frees the library when it goes.
  ModuleLibrary(std::string path, std::unique_ptr<platform::SharedLibrary> library);

  const std::string& Path() const { return m_path; }
  std::string Stem() const;  // file name without ".so"
  ModuleEntryPoint Entry() const { return reinterpret_cast<ModuleEntryPoint>(m_library->Entry()); }

 private:
  std::string m_path;
  std::unique_ptr<platform::SharedLibrary> m_library;
};

class ModuleLibraries {
 public:
  // Loads every *.so of folder (name order) and keeps those that export
  // DLLDocTemplate; the others are freed again. Returns the number kept.
  std::size_t Scan(const std::string& folder);
  // The library a module-table library name ("KQ-40.dll") stands for,
  // compared by stem without regard to case; nullptr when not loaded.
  const ModuleLibrary* Find(const std::string& libraryName) const;
  const std::vector<std::unique_ptr<ModuleLibrary>>& All() const { return m_libraries; }
  void UnloadAll() { m_libraries.clear(); }

 private:
  std::vector<std::unique_ptr<ModuleLibrary>> m_libraries;
};

// The modules whose documents are open: library name as written in the
// module table, and the code it was opened by. One record per module keeps
// the name and its code together.
struct OpenModule {
  std::string library;
  std::string code;
};

class OpenModuleList {
 public:
  bool Contains(const std::string& library) const;  // exact comparison
  void Add(const std::string& library, const std::string& code);
  // Removes the module's entry; false when it was not listed.
  bool Remove(const std::string& library);
  void Clear() { m_modules.clear(); }
  const std::vector<OpenModule>& Modules() const { return m_modules; }

 private:
  std::vector<OpenModule> m_modules;
};

enum class OpenDecision { Refused, AlreadyOpen, OpenNow };

struct ModuleOpenPlan {
  OpenDecision decision = OpenDecision::Refused;
  ModuleEntry entry;
  const ModuleLibrary* library = nullptr;
};

// What opening the module of a code means now: refused (no entry, the link
// type is forbidden, the library is not loaded), already open, or open it.
ModuleOpenPlan PlanModuleOpen(const std::string& code, int linkType, const ModuleTable& table,
                              const ModuleLibraries& libraries, const OpenModuleList& open);

}  // namespace qrv::host
