#include "common/ui/frame_menu.h"

#include <wx/aui/tabmdi.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

namespace qrv {
namespace {

void AddItems(wxMenu& menu, const std::vector<MenuItemSpec>& items, wxFileHistory* history,
              wxMenu** recentMenu) {
  for (const MenuItemSpec& item : items) {
    const wxString label = wxString::FromUTF8(item.label);
    switch (item.kind) {
      case MenuItemKind::Command:
        menu.Append(item.id, label);
        break;
      case MenuItemKind::Check:
        menu.AppendCheckItem(item.id, label);
        break;
      case MenuItemKind::Separator:
        menu.AppendSeparator();
        break;
      case MenuItemKind::Submenu: {
        auto* sub = new wxMenu;
        AddItems(*sub, item.items, history, recentMenu);
        menu.Append(item.id ? item.id : wxID_ANY, label, sub);
        break;
      }
      case MenuItemKind::RecentFiles:
        if (recentMenu) *recentMenu = &menu;
        if (history) {
          history->UseMenu(&menu);
          history->AddFilesToMenu(&menu);
        }
        break;
    }
  }
}

}  // namespace

MenuItemSpec Item(int id, const std::string& label) { return {id, label, MenuItemKind::Command, {}}; }
MenuItemSpec Check(int id, const std::string& label) { return {id, label, MenuItemKind::Check, {}}; }
MenuItemSpec Separator() { return {0, "", MenuItemKind::Separator, {}}; }
MenuItemSpec Submenu(int id, const std::string& label, std::vector<MenuItemSpec> items) {
  return {id, label, MenuItemKind::Submenu, std::move(items)};
}
MenuItemSpec RecentFiles() { return {0, "", MenuItemKind::RecentFiles, {}}; }

wxMenuBar* BuildMenuBar(const std::vector<MenuLayout>& menus, wxFileHistory* history,
                        wxMenu** recentMenu) {
  auto* bar = new wxMenuBar;
  for (const MenuLayout& layout : menus) {
    auto* menu = new wxMenu;
    AddItems(*menu, layout.items, history, recentMenu);
    bar->Append(menu, wxString::FromUTF8(layout.title));
  }
  return bar;
}

ChildMenus::~ChildMenus() {
  if (m_history && m_recent) m_history->RemoveMenu(m_recent);
}

void ChildMenus::Install(wxAuiMDIChildFrame& child, const std::vector<MenuLayout>& menus,
                         wxFileHistory* history) {
  m_history = history;
  child.SetMenuBar(BuildMenuBar(menus, history, &m_recent));
}

}  // namespace qrv
