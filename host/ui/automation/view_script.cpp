// Test-script command of the module windows:
//   view-dclick <index>   double-clicks node <index> of the active module
//                         window's node view: the view is asked to, and
//                         clicks the middle of the area it drew the node in
//   node-dclick <index> <title>  the module window of that title brought to
//                         the front, then its node <index> double-clicked
//   view-click <index>    a real click (through the display server) on node
//                         <index> of the active module window's node view,
//                         handled before the next line: it selects the node
//                         and gives the view the keyboard
//   post-view-dclick <index>  the same double click posted to the event loop:
//                         the script goes on while the node is read (its
//                         progress window up) and the sheet is open
// The click is handled at once: a sheet it opens runs its modal loop inside
// this command, so the steps for it go first (dialog <id> <step>).
#include <wx/app.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/ui/main_frame.h"
#include "host/ui/automation/host_script.h"
#include "automation/ui/real_keys.h"
#include "common/core/app/host_services.h"

namespace qrv::host {
namespace {

// The scrolled canvas a module's node view draws on.
wxScrolledWindow* FindCanvas(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (auto* canvas = dynamic_cast<wxScrolledWindow*>(child)) return canvas;
    if (wxScrolledWindow* inner = FindCanvas(child)) return inner;
  }
  return nullptr;
}

// The view answers the command itself: it knows where it drew the node.
void DoubleClickNode(CMainFrame& frame, int index) {
  wxWindow* child = frame.GetActiveChild();
  wxScrolledWindow* canvas = child ? FindCanvas(child) : nullptr;
  wxCommandEvent open(wxEVT_MENU, ID_MODULE_TEST_OPEN_NODE);
  open.SetInt(index);
  if (!canvas || index < 0 || !canvas->GetEventHandler()->ProcessEvent(open))
    std::fprintf(stderr, "view-dclick: no node view for node %d\n", index);
}

// A real click on the node where the view draws it.
void ClickNode(CMainFrame& frame, int index) {
  wxWindow* child = frame.GetActiveChild();
  wxScrolledWindow* canvas = child ? FindCanvas(child) : nullptr;
  wxCommandEvent where(wxEVT_MENU, ID_MODULE_TEST_NODE_POINT);
  where.SetInt(index);
  int x = 0, y = 0;
  if (!canvas || index < 0 || !canvas->GetEventHandler()->ProcessEvent(where) ||
      std::sscanf(where.GetString().utf8_string().c_str(), "%d %d", &x, &y) != 2) {
    std::fprintf(stderr, "view-click: no node view for node %d\n", index);
    return;
  }
  wxUIActionSimulator input;
  input.MouseMove(wxPoint(x, y));
  HandleSimulatedInput();
  input.MouseClick();
  HandleSimulatedInput();
}

}  // namespace

int NodeCount(wxWindow* child) {
  wxScrolledWindow* canvas = child ? FindCanvas(child) : nullptr;
  wxCommandEvent count(wxEVT_MENU, ID_MODULE_TEST_NODE_COUNT);
  count.SetInt(0);
  return canvas && canvas->GetEventHandler()->ProcessEvent(count) ? count.GetInt() : 0;
}

void AddViewCommands(ScriptHook::Commands& commands) {
  AddFrameCommand(commands, "view-dclick", [](CMainFrame& frame, const std::string& rest) {
    DoubleClickNode(frame, std::atoi(rest.c_str()));
  });
  AddFrameCommand(commands, "node-dclick", [](CMainFrame& frame, const std::string& rest) {
    const std::size_t blank = rest.find(' ');
    const std::string title = blank == std::string::npos ? "" : rest.substr(blank + 1);
    for (wxAuiMDIChildFrame* child : frame.ModuleFrames()) {
      if (child->GetTitle().utf8_string() != title) continue;
      frame.ActivateModuleWindow(child);
      DoubleClickNode(frame, std::atoi(rest.c_str()));
      return;
    }
    std::fprintf(stderr, "node-dclick: no module window %s\n", title.c_str());
  });
  AddFrameCommand(commands, "view-click", [](CMainFrame& frame, const std::string& rest) {
    ClickNode(frame, std::atoi(rest.c_str()));
  });
  AddFrameCommand(commands, "post-view-dclick", [](CMainFrame& frame, const std::string& rest) {
    const int index = std::atoi(rest.c_str());
    frame.CallAfter([&frame, index] { DoubleClickNode(frame, index); });
  });
}

}  // namespace qrv::host
