// Brellix's automation library (libBrellixAutomation.so), which the program
// loads only when QRV_BRELLIX_TEST_SCRIPT or QRV_TEST_SCRIPT names a script
// (CBrellixApp::OnInit). Its commands, besides the shared ones of
// automation/ui/script_runner.h and the program's own "job" and
// "postjob" (brellix_app.cpp), are listed in each file.
#pragma once

#include <wx/window.h>

#include <vector>

#include "common/ui/script_hook.h"

namespace blxui {

class CMainFrame;

// The main frame's and the views' commands (shell_script.cpp).
void AddShellCommands(qrv::ScriptHook::Commands& commands, CMainFrame& frame);
// The rows and columns of each list the list commands act on (listdblclick
// on each, listcell on the first): a list view's one list, an item set's
// bit and word tables; none without one.
struct ListSize {
  int rows = 0;
  int columns = 0;
};
std::vector<ListSize> ActiveListSizes(CMainFrame& frame);
class XList;
// The list a double click goes to: the active list view's (0), or an item
// set's bit (0) or word (1) table; nullptr without one.
XList* ActiveList(CMainFrame& frame, int which = 0);
// The input contract's walk (contract_script.cpp).
void AddContractWalk(qrv::ScriptHook::Commands& commands, CMainFrame& frame);
// The editors' commands (editor_script.cpp).
void AddEditorCommands(qrv::ScriptHook::Commands& commands, wxWindow* mainFrame);
// The transfer dialogs' commands (transfer_script.cpp).
void AddTransferCommands(qrv::ScriptHook::Commands& commands);

}  // namespace blxui
