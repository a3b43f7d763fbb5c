// A shared library loaded by path for the one entry its loader calls: the
// device modules (DLLDocTemplate) and a program's test automation.
//
// Loaded with RTLD_NOW | RTLD_LOCAL: every reference is resolved while the
// library loads (a missing one fails the load, never a later call), and its
// symbols do not meet those of the other libraries loaded this way (modules
// repeat class names). The library stays loaded until the object goes.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SharedLibrary {
 public:
  // The library at path when it loads and exports entry; nullptr otherwise,
  // with the loader's reason in *error.
  static std::unique_ptr<SharedLibrary> Open(const std::string& path, const char* entry,
                                             std::string* error = nullptr);
  ~SharedLibrary();  // unloads the library
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of the entry named to Open.
  void* Entry() const { return m_entry; }

 private:
  SharedLibrary(void* handle, void* entry) : m_handle(handle), m_entry(entry) {}
  void* m_handle;
  void* m_entry;
};

}  // namespace platform
