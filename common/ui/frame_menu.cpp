/*
 * Builds menu bars from tables and keeps the recent files at their place inside the menus. While a
 * table is walked, the menu holding the recent-files entry is registered with the history and
 * filled at once. From then on RecentFileHistory redraws every registered menu whenever the list
 * changes, finding its own entries by their id range. A registered menu must therefore be removed
 * from the history before it is deleted, which ChildMenus does for a child window.
 */
#include "common/ui/frame_menu.h"

#include <wx/aui/tabmdi.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

#include <algorithm>

#include "platform/paths.h"

namespace qrv {
namespace {

// The id of the first recent file (wx's base id unless the history says
// otherwise).
int RecentBaseId(const wxFileHistory* history) {
  return history ? static_cast<int>(history->GetBaseId()) : wxID_FILE1;
}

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
        // The recursion passes recentMenu on, so a list inside a submenu reports that submenu and
        // not the menu around it.
        AddItems(*sub, item.items, history, recentMenu);
        // Id 0 in a table means that no id was chosen, and wx then assigns one.
        menu.Append(item.id ? item.id : wxID_ANY, label, sub);
        break;
      }
      case MenuItemKind::RecentFiles:
        // The place of the list; the history fills it.
        menu.Append(RecentBaseId(history), RecentFileHistory::kEmptyLabel)->Enable(false);
        if (recentMenu) *recentMenu = &menu;
        // Without a history the greyed entry simply stays. With one, the menu is registered first,
        // then the entry, which carries the first recent id, is replaced by the files.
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

void RecentFileHistory::UseMenu(wxMenu* menu) {
  // A menu is listed once however often it is registered, so each change redraws it once.
  if (menu && std::find(m_menus.begin(), m_menus.end(), menu) == m_menus.end()) m_menus.push_back(menu);
}

void RecentFileHistory::RemoveMenu(wxMenu* menu) {
  m_menus.erase(std::remove(m_menus.begin(), m_menus.end(), menu), m_menus.end());
}

void RecentFileHistory::AddFileToHistory(const wxString& file) {
  wxFileHistory::AddFileToHistory(file);
  // The base class changes the list but knows none of the menus, so they are redrawn here, after
  // the change.
  AddFilesToMenu();
}

void RecentFileHistory::RemoveFileFromHistory(size_t i) {
  wxFileHistory::RemoveFileFromHistory(i);
  AddFilesToMenu();
}

void RecentFileHistory::AddFilesToMenu() {
  for (wxMenu* menu : m_menus) ShowIn(*menu);
}

void RecentFileHistory::AddFilesToMenu(wxMenu* menu) {
  if (menu) ShowIn(*menu);
}

void RecentFileHistory::ShowIn(wxMenu& menu) const {
  const int first = RecentBaseId(this), last = first + GetMaxFiles() - 1;
  // The entries shown now go; the new ones take the place of the first.
  size_t place = menu.GetMenuItemCount();
  // Going backwards keeps the positions still to be visited valid while items are destroyed, and
  // leaves place at the lowest one removed. With files at 1 to 3 and Exit at 4, place ends as 1
  // and the new entries land before Exit. If no entry is found, place stays at the end of the
  // menu.
  for (size_t i = menu.GetMenuItemCount(); i-- > 0;) {
    wxMenuItem* item = menu.FindItemByPosition(i);
    if (item->GetId() < first || item->GetId() > last) continue;
    menu.Destroy(item);
    place = i;
  }
  if (GetCount() == 0) {
    menu.Insert(place, first, kEmptyLabel)->Enable(false);
    return;
  }
  for (size_t i = 0; i < GetCount(); ++i) {
    // A whole path would make the menu as wide as the path is long.
    wxString path = wxString::FromUTF8(
        platform::AbbreviatedPath(GetHistoryFile(i).utf8_string(), kRecentLabelChars));
    // Doubled only after shortening, so the added characters neither count towards the limit nor
    // get cut apart.
    path.Replace("&", "&&");  // a file name's "&" is no mnemonic
    const wxString label = wxString::Format("&%zu %s", i + 1, path);
    menu.Insert(place + i, first + static_cast<int>(i), label);
  }
}

ChildMenus::~ChildMenus() {
  // Otherwise the next change of the list would redraw a deleted menu. The history must outlive
  // this object; m_recent is null when the tables held no recent files.
  if (m_history && m_recent) m_history->RemoveMenu(m_recent);
}

void ChildMenus::Install(wxAuiMDIChildFrame& child, const std::vector<MenuLayout>& menus,
                         wxFileHistory* history) {
  m_history = history;
  child.SetMenuBar(BuildMenuBar(menus, history, &m_recent));
}

}  // namespace qrv
