/*
 * Loads the Zentlink and Halvo libraries at run time and fills a table of function pointers for
 * each. A binding variant picks a list of names, BindNames loads the library and looks them all
 * up, and the Take calls copy the found addresses into the typed slots. Binding is all or nothing:
 * one missing name closes the library and yields no table. A successful bind hands the library
 * handle to the caller in the table, to be given back through ReleaseLibrary.
 */
#include "comm/library_binding.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/file_util.h"
#include "platform/paths.h"

namespace comm {
namespace {

// Guards g_folderOverride, which is written by SetLibraryFolderForTesting and read on each bind.
std::mutex g_folderMutex;
std::string g_folderOverride;

// Returns a copy made under the lock, so the caller can go on using it while the override changes.
std::string LibraryFolder() {
  std::lock_guard lock(g_folderMutex);
  return g_folderOverride.empty() ? platform::ProgramFolder() : g_folderOverride;
}

std::string MissingNameText(const std::string& name, const std::string& library) {
  // The TCP opener's message has always carried one mark more.
  return name + " function not in " + library + ".dll " + (name == "OpenModbusTCPSocket" ? "!!!" : "!!");
}

// Loads lib<library>.so from the program folder and looks the names up in
// order; fills slots[name] or gives the fatal text of the first failure.
void* BindNames(const std::string& library, const std::vector<std::string>& names,
                std::map<std::string, void*>* slots, std::string* fatalText) {
  // "Zentlink" becomes libZentlink.so in that folder. The full path keeps dlopen from searching
  // the system's library folders.
  std::string path = platform::JoinPath(LibraryFolder(), "lib" + library + ".so");
  // RTLD_NOW makes unresolved functions fail here rather than at a later call. RTLD_LOCAL keeps
  // the exports out of the global scope, which matters because both libraries export names such as
  // CloseSerial.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (fatalText) *fatalText = "Can't load " + library + ",\nProcess Terminate !!";
    return nullptr;
  }
  for (const std::string& name : names) {
    void* address = ::dlsym(handle, name.c_str());
    if (!address) {
      if (fatalText) *fatalText = MissingNameText(name, library);
      ::dlclose(handle);
      // Addresses stored before the failure stay in slots but point into a library just closed, so
      // the map must be thrown away on null, as both callers do.
      return nullptr;
    }
    (*slots)[name] = address;
  }
  return handle;
}

// A name that was not in the bound list leaves its target as it was. That is how a variant's
// unused calls keep their initial value, null in HalvoApi.
template <typename Fn>
void Take(const std::map<std::string, void*>& slots, const char* name, Fn* target) {
  auto it = slots.find(name);
  if (it != slots.end()) *target = reinterpret_cast<Fn>(it->second);
}

// The Modbus calls Zentlink and Halvo both export under the same names.
template <typename Api>
void TakeModbusCalls(const std::map<std::string, void*>& s, Api& api) {
  Take(s, "OpenModbusSerial", &api.OpenModbusSerial);
  Take(s, "CloseSerial", &api.CloseSerial);
  Take(s, "OpenModbusTCPSocket", &api.OpenModbusTCPSocket);
  Take(s, "CloseSocket", &api.CloseSocket);
  Take(s, "ReadSelect", &api.ReadSelect);
  Take(s, "RequestData", &api.RequestData);
  Take(s, "ResponseData", &api.ResponseData);
}

}  // namespace

// Each variant lists the calls that must exist for its bind to succeed. The order matters too:
// lookup stops at the first missing name, and that one appears in the fatal text. The lists are
// static, so the returned references stay valid.
const std::vector<std::string>& ZentlinkNames(ZentlinkBinding which) {
  static const std::vector<std::string> kHost = {
      "OpenModbusSerial", "OpenSerial",       "CloseSerial",         "SetCOMPortNum",
      "GetCOMPortNum",    "SetStationAddr",   "GetStationAddr",      "SetCOMPortParam",
      "GetCOMPortParam",  "SetCOMPortBaudrate", "GetCOMPortBaudrate", "SetCOMPortFormat",
      "GetCOMPortFormat", "SetModbusMode",    "GetModbusMode",       "GetLastSerialErr",
      "ResetSerialErr",   "OpenModbusTCPSocket", "OpenSocket",       "CloseSocket",
      "ReadSelect",       "SetRemoteIPAddr",  "GetRemoteIPAddr",     "SetHostIPAddr",
      "GetLastSocketErr", "ResetSocketErr",   "RequestData",         "ResponseData",
      "SendData",         "RecvData",         "SetCommType",         "GetCommType",
      "SetSerializeData", "GetSerializeData"};
  static const std::vector<std::string> kModule = {
      "OpenSerial",      "OpenSerialEx",     "CloseSerial",      "SetCOMPortNum",   "GetCOMPortNum",
      "GetLastSerialErr", "ResetSerialErr",  "OpenSocket",       "CloseSocket",     "ReadSelect",
      "SetRemoteIPAddr", "GetRemoteIPAddr",  "GetLastSocketErr", "ResetSocketErr",  "SendData",
      "RecvData",        "SetCommType",      "GetCommType",      "SetSerializeData", "GetSerializeData"};
  static const std::vector<std::string> kGateway = {
      "OpenSerial",      "CloseSerial",      "OpenSerialEx",     "SetCOMPortNum",   "GetCOMPortNum",
      "GetLastSerialErr", "ResetSerialErr",  "OpenModbusTCPSocket", "OpenSocket",   "CloseSocket",
      "ReadSelect",      "SetRemoteIPAddr",  "GetRemoteIPAddr",  "GetLastSocketErr", "ResetSocketErr",
      "RequestData",     "ResponseData",     "SendData",         "RecvData",        "SetCommType",
      "GetCommType",     "SetSerializeData", "GetSerializeData"};
  static const std::vector<std::string> kBlxFinder = {
      "OpenModbusSerial", "CloseSerial",      "SetCOMPortNum",      "GetCOMPortNum",   "SetStationAddr",
      "GetStationAddr",   "SetCOMPortParam",  "GetCOMPortParam",    "SetCOMPortBaudrate", "GetCOMPortBaudrate",
      "SetCOMPortFormat", "GetCOMPortFormat", "SetModbusMode",      "GetModbusMode",   "GetLastSerialErr",
      "ResetSerialErr",   "OpenModbusTCPSocket", "OpenSocket",      "CloseSocket",     "ReadSelect",
      "SetRemoteIPAddr",  "GetRemoteIPAddr",  "RequestData",        "ResponseData",    "GetCommType",
      "SetSerializeData", "GetSerializeData"};
  // The Host list with OpenSerialEx, the one name it lacks, put at index 2, right after
  // OpenSerial: 34 names become 35.
  static const std::vector<std::string> kAll = [] {
    std::vector<std::string> all = kHost;
    all.insert(all.begin() + 2, "OpenSerialEx");
    return all;
  }();
  switch (which) {
    case ZentlinkBinding::Host: return kHost;
    case ZentlinkBinding::Module: return kModule;
    case ZentlinkBinding::Gateway: return kGateway;
    case ZentlinkBinding::BlxFinder: return kBlxFinder;
    case ZentlinkBinding::All: break;
  }
  // Reached for All and for a value outside the enumeration.
  return kAll;
}

// The list for other than Full leaves out OpenModbusSerial and CloseSerial, so those two pointers
// stay null and must not be called after such a bind.
const std::vector<std::string>& HalvoNames(HalvoBinding which) {
  static const std::vector<std::string> kFull = {"OpenModbusSerial", "CloseSerial", "OpenModbusTCPSocket",
                                                 "CloseSocket",      "ReadSelect",  "RequestData",
                                                 "ResponseData"};
  static const std::vector<std::string> kTcp = {"OpenModbusTCPSocket", "CloseSocket", "ReadSelect",
                                                "RequestData", "ResponseData"};
  return which == HalvoBinding::Full ? kFull : kTcp;
}

std::optional<ZentlinkApi> BindZentlink(ZentlinkBinding which, std::string* fatalText) {
  return BindZentlink(ZentlinkNames(which), fatalText);
}

// A new call needs both its name in a list and a Take line below. A name without a Take line is
// still required to exist, but its address is dropped.
std::optional<ZentlinkApi> BindZentlink(const std::vector<std::string>& names, std::string* fatalText) {
  std::map<std::string, void*> s;
  void* handle = BindNames("Zentlink", names, &s, fatalText);
  if (!handle) return std::nullopt;
  ZentlinkApi api;
  // From here the caller owns the handle; the pointers in the table are valid only while the
  // library stays loaded.
  api.library = handle;
  TakeModbusCalls(s, api);
  Take(s, "OpenSerial", &api.OpenSerial);
  Take(s, "OpenSerialEx", &api.OpenSerialEx);
  Take(s, "SetCOMPortNum", &api.SetCOMPortNum);
  Take(s, "GetCOMPortNum", &api.GetCOMPortNum);
  Take(s, "SetStationAddr", &api.SetStationAddr);
  Take(s, "GetStationAddr", &api.GetStationAddr);
  Take(s, "SetCOMPortParam", &api.SetCOMPortParam);
  Take(s, "GetCOMPortParam", &api.GetCOMPortParam);
  Take(s, "SetCOMPortBaudrate", &api.SetCOMPortBaudrate);
  Take(s, "GetCOMPortBaudrate", &api.GetCOMPortBaudrate);
  Take(s, "SetCOMPortFormat", &api.SetCOMPortFormat);
  Take(s, "GetCOMPortFormat", &api.GetCOMPortFormat);
  Take(s, "SetModbusMode", &api.SetModbusMode);
  Take(s, "GetModbusMode", &api.GetModbusMode);
  Take(s, "GetLastSerialErr", &api.GetLastSerialErr);
  Take(s, "ResetSerialErr", &api.ResetSerialErr);
  Take(s, "OpenSocket", &api.OpenSocket);
  Take(s, "SetRemoteIPAddr", &api.SetRemoteIPAddr);
  Take(s, "GetRemoteIPAddr", &api.GetRemoteIPAddr);
  Take(s, "SetHostIPAddr", &api.SetHostIPAddr);
  Take(s, "GetLastSocketErr", &api.GetLastSocketErr);
  Take(s, "ResetSocketErr", &api.ResetSocketErr);
  Take(s, "SendData", &api.SendData);
  Take(s, "RecvData", &api.RecvData);
  Take(s, "SetCommType", &api.SetCommType);
  Take(s, "GetCommType", &api.GetCommType);
  Take(s, "SetSerializeData", &api.SetSerializeData);
  Take(s, "GetSerializeData", &api.GetSerializeData);
  return api;
}

std::optional<HalvoApi> BindHalvo(HalvoBinding which, std::string* fatalText) {
  std::map<std::string, void*> s;
  void* handle = BindNames("Halvo", HalvoNames(which), &s, fatalText);
  if (!handle) return std::nullopt;
  HalvoApi api;
  api.library = handle;
  TakeModbusCalls(s, api);
  return api;
}

// Null is accepted. dlopen counts its users, so each successful bind needs one release of its own,
// and the table's pointers must not be called afterwards.
void ReleaseLibrary(void* library) {
  if (library) ::dlclose(library);
}

// An empty folder brings back the program folder. Tables already bound are not affected.
void SetLibraryFolderForTesting(const std::string& folder) {
  std::lock_guard lock(g_folderMutex);
  g_folderOverride = folder;
}

}  // namespace comm
