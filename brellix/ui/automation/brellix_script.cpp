#include "brellix/ui/automation/brellix_script.h"

#include "brellix/ui/shell/main_frame.h"
#include "common/ui/automation/script_runner.h"

namespace blxui {
namespace {

void AddBrellixCommands(qrv::ScriptHook::Commands& commands) {
  // The script starts once the main frame is up (CBrellixApp::OnInit).
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  AddShellCommands(commands, *frame);
  AddEditorCommands(commands, frame);
  AddTransferCommands(commands);
}

}  // namespace
}  // namespace blxui

QRV_AUTOMATION_ENTRY(blxui::AddBrellixCommands)
