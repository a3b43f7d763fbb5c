/*
 * Opens a library and looks up one entry in it; an object exists only when both steps succeed, so
 * the destructor can close the handle without a check.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path, const char* entry,
                                                   std::string* error) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) *error = ::dlerror();
    return nullptr;
  }
  void* address = ::dlsym(handle, entry);
  // A null address counts as a missing entry, and the library is closed again.
  if (!address) {
    if (error) *error = path + ": no " + entry;
    ::dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, address));
}

SharedLibrary::~SharedLibrary() { ::dlclose(m_handle); }

}  // namespace platform
