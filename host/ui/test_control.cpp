/*
 * Wraps a command on the main frame as a plain script command: the frame is looked up at each
 * call, and without one the command does nothing.
 */
#include "host/ui/test_control.h"

#include "host/ui/main_frame.h"

namespace qrv::host {

ScriptHook::Command TestControl::OnMainFrame(Command command) {
  return [command = std::move(command)](const std::string& rest) {
    if (CMainFrame* frame = MainFrame()) command(*frame, rest);
  };
}

void TestControl::AddCommand(const std::string& name, Command command) {
  ScriptHook::Add(name, OnMainFrame(std::move(command)));
}

void TestControl::StartFromEnvironment() { ScriptHook::StartFromEnvironment("QuorvinAutomation"); }

}  // namespace qrv::host
