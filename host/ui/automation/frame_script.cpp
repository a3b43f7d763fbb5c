// Test-script commands of the main frame's menus and command enabling:
//   menu-dump <path>               every menu and item: id, label, kind
//   enabled-dump <path> <id>...    whether each command is enabled now, as a
//                                  menu or toolbar would ask the frame
//   click-modules                  a real mouse click in the middle of the
//                                  module area (through the display server)
//   ctrl-key <letter>              a real key press of Ctrl and the letter
//   post-command <id>              a menu command posted to the frame: it runs
//                                  from the event loop, and the script goes on
//                                  whenever the command lets events through
//   move-frame <x> <y>             moves the main window on the screen
//   frame-dump <path>              the main window's place and whether it takes
//                                  input, and the caption of each other shown
//                                  top-level window (a progress window)
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "host/ui/main_frame.h"
#include "host/ui/automation/test_control.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

void WriteText(const std::string& path, const std::string& text) {
  platform::WriteFileAtomic(path, text.data(), text.size());
}

void DumpMenu(const wxMenu& menu, const std::string& indent, std::ostringstream& out) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      out << indent << "-\n";
      continue;
    }
    out << indent << item->GetId() << "|" << item->GetItemLabel().utf8_string() << "\n";
    if (item->GetSubMenu()) DumpMenu(*item->GetSubMenu(), indent + "  ", out);
  }
}

// Lets the display server's answer to simulated input arrive and be handled
// before the script's next line.
void HandleSimulatedInput() {
  for (int turn = 0; turn < 20; ++turn) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

const bool g_registered = [] {
  TestControl::AddCommand("click-modules", [](CMainFrame& frame, const std::string&) {
    wxWindow* area = frame.GetClientWindow();
    const wxSize size = area->GetClientSize();
    wxUIActionSimulator input;
    input.MouseMove(area->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    HandleSimulatedInput();
    input.MouseClick();
    HandleSimulatedInput();
  });
  TestControl::AddCommand("ctrl-key", [](CMainFrame&, const std::string& rest) {
    if (rest.empty()) return;
    wxUIActionSimulator input;
    input.Char(static_cast<unsigned char>(rest[0]), wxMOD_CONTROL);
    HandleSimulatedInput();
  });
  TestControl::AddCommand("post-command", [](CMainFrame& frame, const std::string& rest) {
    wxPostEvent(&frame, wxCommandEvent(wxEVT_MENU, std::atoi(rest.c_str())));
  });
  TestControl::AddCommand("move-frame", [](CMainFrame& frame, const std::string& rest) {
    std::istringstream words(rest);
    int x = 0, y = 0;
    words >> x >> y;
    frame.Move(x, y);
  });
  TestControl::AddCommand("frame-dump", [](CMainFrame& frame, const std::string& rest) {
    std::ostringstream out;
    const wxPoint at = frame.GetScreenPosition();
    out << "position=" << at.x << "," << at.y << "\n";
    out << "enabled=" << (frame.IsEnabled() ? 1 : 0) << "\n";
    for (wxWindow* top : wxTopLevelWindows) {
      if (top != &frame && top->IsShown()) out << "window=" << top->GetLabel().utf8_string() << "\n";
    }
    WriteText(rest, out.str());
  });
  TestControl::AddCommand("menu-dump", [](CMainFrame& frame, const std::string& rest) {
    std::ostringstream out;
    wxMenuBar* bar = frame.GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i) {
      out << bar->GetMenuLabel(i).utf8_string() << "\n";
      DumpMenu(*bar->GetMenu(i), "  ", out);
    }
    WriteText(rest, out.str());
  });
  TestControl::AddCommand("enabled-dump", [](CMainFrame& frame, const std::string& rest) {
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
  return true;
}();

}  // namespace
}  // namespace qrv::host
