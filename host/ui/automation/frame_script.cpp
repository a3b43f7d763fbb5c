// Test-script commands of the main frame's menus and command enabling:
//   menu-dump <path>               every menu and item: id, label (with the
//                                  key the toolkit shows)
//   enabled-dump <path> <id>...    whether each command is enabled now, as a
//                                  menu or toolbar would ask the frame
//   click-modules                  a real mouse click in the middle of the
//                                  module area (through the display server)
//   ctrl-key <letter>              a real key press of Ctrl and the letter
//   tree-click <text>              a real mouse click on the device tree's
//                                  item of that text (it takes the keyboard)
//   post-command <id>              a menu command posted to the frame: it runs
//                                  from the event loop, and the script goes on
//                                  whenever the command lets events through
//   move-frame <x> <y>             moves the main window on the screen
//   frame-dump <path>              the main window's place and whether it takes
//                                  input, and the caption of each other shown
//                                  top-level window (a progress window)
//   close-window <title start>     closes, as its title bar's close box does,
//                                  the shown window besides the main one whose
//                                  title starts so (a progress window)
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "automation/ui/real_keys.h"
#include "common/ui/toolkit/automation/stock_keys.h"
#include "host/ui/device_tree_window.h"
#include "host/ui/main_frame.h"
#include "host/ui/automation/host_script.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

// The key the toolkit shows beside an item whose label gives none: GTK
// puts its stock item's key beside a stock command (wx asks it for every
// item without a key of its own), so the user sees it, and it works.
std::string ToolkitKey(const wxMenuItem& item) {
#ifdef __WXGTK20__
  if (item.GetItemLabel().Find('\t') != wxNOT_FOUND) return {};
  const char* stock = wxGetStockGtkID(item.GetId());
  if (!stock) return {};
  return toolkit::StockItemKey(stock);
#else
  (void)item;
  return {};
#endif
}

void DumpMenu(const wxMenu& menu, const std::string& indent, std::ostringstream& out) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      out << indent << "-\n";
      continue;
    }
    out << indent << item->GetId() << "|" << item->GetItemLabel().utf8_string();
    if (const std::string key = ToolkitKey(*item); !key.empty()) out << "\t" << key;
    out << "\n";
    if (item->GetSubMenu()) DumpMenu(*item->GetSubMenu(), indent + "  ", out);
  }
}


}  // namespace

void AddFrameCommands(ScriptHook::Commands& commands) {
  AddFrameCommand(commands, "click-modules", [](CMainFrame& frame, const std::string&) {
    wxWindow* area = frame.GetClientWindow();
    const wxSize size = area->GetClientSize();
    wxUIActionSimulator input;
    input.MouseMove(area->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    HandleSimulatedInput();
    input.MouseClick();
    HandleSimulatedInput();
  });
  AddFrameCommand(commands, "tree-click", [](CMainFrame& frame, const std::string& rest) {
    wxTreeCtrl& tree = *frame.DeviceTree()->Tree();
    wxRect text;
    wxTreeItemId found;
    for (wxTreeItemId item = tree.GetRootItem(); item.IsOk() && !found.IsOk(); item = tree.GetNext(item))
      if (tree.GetItemText(item).utf8_string() == rest) found = item;
    if (!found.IsOk() || !tree.GetBoundingRect(found, text, true)) {
      std::fprintf(stderr, "tree-click: no item %s\n", rest.c_str());
      return;
    }
    wxUIActionSimulator input;
    input.MouseMove(tree.ClientToScreen(wxPoint(text.x + text.width / 2, text.y + text.height / 2)));
    HandleSimulatedInput();
    input.MouseClick();
    HandleSimulatedInput();
  });
  AddFrameCommand(commands, "ctrl-key", [](CMainFrame&, const std::string& rest) {
    if (rest.empty()) return;
    wxUIActionSimulator input;
    input.Char(static_cast<unsigned char>(rest[0]), wxMOD_CONTROL);
    HandleSimulatedInput();
  });
  AddFrameCommand(commands, "post-command", [](CMainFrame& frame, const std::string& rest) {
    wxPostEvent(&frame, wxCommandEvent(wxEVT_MENU, std::atoi(rest.c_str())));
  });
  AddFrameCommand(commands, "move-frame", [](CMainFrame& frame, const std::string& rest) {
    std::istringstream words(rest);
    int x = 0, y = 0;
    words >> x >> y;
    frame.Move(x, y);
  });
  AddFrameCommand(commands, "frame-dump", [](CMainFrame& frame, const std::string& rest) {
    std::ostringstream out;
    const wxPoint at = frame.GetScreenPosition();
    out << "position=" << at.x << "," << at.y << "\n";
    out << "enabled=" << (frame.IsEnabled() ? 1 : 0) << "\n";
    for (wxWindow* top : wxTopLevelWindows) {
      if (top != &frame && top->IsShown()) out << "window=" << top->GetLabel().utf8_string() << "\n";
    }
    WriteText(rest, out.str());
  });
  AddFrameCommand(commands, "close-window", [](CMainFrame& frame, const std::string& rest) {
    for (wxWindow* top : wxTopLevelWindows)
      if (top != &frame && top->IsShown() && top->GetLabel().utf8_string().rfind(rest, 0) == 0) {
        top->Close();
        return;
      }
    std::fprintf(stderr, "close-window: no window %s\n", rest.c_str());
  });
  AddFrameCommand(commands, "menu-dump", [](CMainFrame& frame, const std::string& rest) {
    std::ostringstream out;
    wxMenuBar* bar = frame.GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i) {
      out << bar->GetMenuLabel(i).utf8_string() << "\n";
      DumpMenu(*bar->GetMenu(i), "  ", out);
    }
    WriteText(rest, out.str());
  });
  AddFrameCommand(commands, "enabled-dump", [](CMainFrame& frame, const std::string& rest) {
    std::istringstream words(rest);
    std::string path;
    words >> path;
    std::ostringstream out;
    for (int id; words >> id;) {
      wxUpdateUIEvent update(id);
      update.SetEventObject(&frame);
      frame.ProcessWindowEvent(update);
      // A command nobody rules on stays enabled.
      out << id << "=" << (!update.GetSetEnabled() || update.GetEnabled() ? 1 : 0) << "\n";
    }
    WriteText(path, out.str());
  });
}

}  // namespace qrv::host
