// Test-script commands of the main frame's menus and command enabling:
//   menu-dump <path>               every menu and item: id, label, kind
//   enabled-dump <path> <id>...    whether each command is enabled now, as a
//                                  menu or toolbar would ask the frame
#include <wx/menu.h>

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

const bool g_registered = [] {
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
