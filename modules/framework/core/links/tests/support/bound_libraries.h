// Zentlink and Halvo from the build's program folder, bound once per
// process and table as a module document binds them: the real libraries
// for tests against kqsim. A library or name that is missing ends the test
// program with the binding's text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "comm/library_binding.h"

namespace fwtest {

struct BoundLibraries {
  ZentlinkApi zentlink;
  HalvoApi halvo;
};

inline BoundLibraries& BindLibraries(comm::ZentlinkBinding which) {
  static std::map<comm::ZentlinkBinding, BoundLibraries> bound;
  auto it = bound.find(which);
  if (it != bound.end()) return it->second;
  const char* bin = std::getenv("QRV_BIN_DIR");
  comm::SetLibraryFolderForTesting(bin ? bin : "");
  std::string fatal;
  auto z = comm::BindZentlink(which, &fatal);
  auto h = comm::BindHalvo(comm::HalvoBinding::Full, &fatal);
  if (!z || !h) {
    std::fprintf(stderr, "%s\n", fatal.c_str());
    std::abort();
  }
  return bound.emplace(which, BoundLibraries{*z, *h}).first->second;
}

}  // namespace fwtest
