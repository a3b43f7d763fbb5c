#include "brellix/ui/automation/brellix_script.h"

#include "brellix/ui/shell/main_frame.h"
#include "common/ui/automation/explorer.h"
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
  // The explorer's own steps of the list views: a row opened in its editor,
  // a cell's box opened and left with a text, a row deleted; a project
  // window closed, a new one.
  commands["explore"] = qrv::ExploreCommand(
      commands, {[] {
                   return std::vector<std::string>{"listdblclick 0 1", "listdblclick 1 1", "listdblclick 2 0",
                                                   "listcell 0 2 ?",   "listcell 1 1 65536", "listkey 46",
                                                   "closeproject",     "new"};
                 },
                 {}});
}

}  // namespace
}  // namespace blxui

QRV_AUTOMATION_ENTRY(blxui::AddBrellixCommands)
