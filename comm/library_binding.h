// Binding Zentlink and Halvo by name at run time.
//
// The library is loaded from the program folder (platform::ProgramFolder();
// "Zentlink" -> libZentlink.so) with RTLD_NOW | RTLD_LOCAL, then the names
// of the chosen table are looked up in their fixed order. The first failure
// stops the binding and *fatalText gets the exact text to show, e.g.
//   "Can't load Zentlink,\nProcess Terminate !!"
//   "OpenSocket function not in Zentlink.dll !!"
//   "OpenModbusTCPSocket function not in Zentlink.dll !!!"
// The caller shows that text in a message box and then ends the process
// with a non-zero exit code (kBindingFailedExitCode). On success the
// library stays loaded; ReleaseLibrary() lets a document free it on close.
//
//   std::string fatal;
//   auto zl = comm::BindZentlink(comm::ZentlinkBinding::Host, &fatal);
//   if (!zl) { ShowMessageBox(fatal); std::exit(comm::kBindingFailedExitCode); }
//   zl->SetCommType(1);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "comm/halvo_api.h"
#include "comm/zentlink_api.h"

namespace comm {

inline constexpr int kBindingFailedExitCode = 3;

enum class ZentlinkBinding {
  Host,     // the host main frame: 34 names
  Module,   // the module document of the framework: 20 names
  Gateway,  // the gateway family's document: 23 names
  BlxFinder,  // the KQ-90 document: 27 names
  All,      // every exported name (35)
};

enum class HalvoBinding {
  Full,       // OpenModbusSerial, CloseSerial, OpenModbusTCPSocket, CloseSocket, ReadSelect,
              // RequestData, ResponseData
  TcpOnly,    // OpenModbusTCPSocket, CloseSocket, ReadSelect, RequestData, ResponseData
};

// The names of a table in binding order.
const std::vector<std::string>& ZentlinkNames(ZentlinkBinding which);
const std::vector<std::string>& HalvoNames(HalvoBinding which);

std::optional<ZentlinkApi> BindZentlink(ZentlinkBinding which, std::string* fatalText);
// Binds an explicit list of names (for a caller whose order differs).
std::optional<ZentlinkApi> BindZentlink(const std::vector<std::string>& names,
                                        std::string* fatalText);
std::optional<HalvoApi> BindHalvo(HalvoBinding which, std::string* fatalText);

// dlcloses the handle of a table (no-op for null).
void ReleaseLibrary(void* library);

// Test hook: the folder the libraries are loaded from (empty = the program folder).
void SetLibraryFolderForTesting(const std::string& folder);

}  // namespace comm
