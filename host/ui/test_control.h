// Quorvin's side of its test automation (common/ui/script_hook.h): when
// QRV_TEST_SCRIPT names a script, the program loads libQuorvinAutomation.so
// from beside itself, whose commands host/ui/automation/host_script.h lists.
// Without the variable nothing is loaded.
#pragma once

#include <functional>
#include <string>

#include "common/ui/script_hook.h"

namespace qrv::host {

class CMainFrame;

class TestControl {
 public:
  static void StartFromEnvironment();
  // A command on the main frame (skipped while there is none).
  using Command = std::function<void(CMainFrame& frame, const std::string& rest)>;
  static ScriptHook::Command OnMainFrame(Command command);
  // A command the program's own code answers, registered by that code.
  static void AddCommand(const std::string& name, Command command);
};

}  // namespace qrv::host
