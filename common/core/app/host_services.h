// The contract between the host and the device modules, toolkit-free.
//
// The host reaches a module document only through DLLDocTemplate and the
// module commands below, delivered as a menu command event (id, no data)
// processed directly by the module's document. A module reaches the host
// through HostServices; the wx implementation (common/ui/wx_host_services.h)
// queues a thread event to the application with the message number as id,
// so it is safe from any thread and needs no symbol shared across modules.
#pragma once

#include <string>

namespace qrv {

// Commands the host hands to a module document.
enum ModuleCommand : int {
  ID_MODULE_SEARCH = 10900,        // search, or refresh
  ID_MODULE_LOAD_STATE = 10901,    // load state from the serialize buffer
  ID_MODULE_STORE_STATE = 10902,   // store state into the serialize buffer
  ID_MODULE_STARTED_BY_TOOL = 10903,
};

// A module's answer to ID_MODULE_SEARCH, left in the command event's int:
// the user cancelled its search, which ends the host's whole search (the
// modules after it are not asked to search).
inline constexpr int kModuleSearchCancelled = 1;

// The test scripts' command to a module's node view: double-click the node
// whose index the command event carries (its int), where the view draws it.
inline constexpr int ID_MODULE_TEST_OPEN_NODE = 10950;
// And the question how many nodes the view shows: the answer in the event's int.
inline constexpr int ID_MODULE_TEST_NODE_COUNT = 10951;
// And where the node whose index the event carries stands on the screen: the
// middle of its area as "x y" in the event's string, empty when it is not shown.
inline constexpr int ID_MODULE_TEST_NODE_POINT = 10952;

// Notices a module (or the host's own windows) send to the host main frame.
enum HostMessage : int {
  WM_HOST_TEST = 0x464,
  WM_MODULE_CLOSED = 0x466,   // text: the closing module's name (its document title)
  WM_OUTPUT_TEXT = 0x468,     // text: the line to append
  WM_OUTPUT_CLEAR = 0x469,
  WM_STATUS_REFRESH = 0x46A,
};

class HostServices {
 public:
  virtual ~HostServices() = default;
  virtual void AppendOutput(const std::string& text) = 0;
  virtual void ModuleClosed(const std::string& moduleName) = 0;
  virtual void ClearOutput() = 0;
  virtual void RefreshStatus() = 0;
};

}  // namespace qrv
