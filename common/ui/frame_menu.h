// The menu bars of the host's window, described as tables: the host's own
// menus (no document, its own document) and a module window's menu are
// built by the same code from their own tables. Command ids are the
// documented ones; the framework's commands above wx's id range use wx's
// stock ids (see FrameCommand).
#pragma once

#include <wx/defs.h>
#include <wx/filehistory.h>

#include <string>
#include <vector>

class wxAuiMDIChildFrame;
class wxMenu;
class wxMenuBar;

namespace qrv {

// Commands that the menus of the host and of the module windows share.
enum FrameCommand : int {
  ID_MENU_WORKSPACE = 15150,
  ID_MENU_OUTPUT = 15151,
  ID_MENU_REFRESH = 15152,
  ID_MENU_CUSTOMIZE = 15153,
  ID_MENU_RUN_PLC = 15253,
  ID_MENU_STOP_PLC = 15254,
  ID_MENU_COMM_SETTING = 15300,
  ID_MENU_SEND_MESSAGE = 15301,
  ID_MENU_LANGUAGE = 15302,
  ID_MENU_NEW_PROJECT = 15350,
  ID_MENU_OPEN_PROJECT = 15351,
  ID_MENU_SAVE_PROJECT = 15352,
  ID_MENU_SAVE_PROJECT_AS = 15353,
  ID_MENU_MANUAL = 15400,
  ID_MENU_REVISION_HISTORY = 15401,
  ID_MENU_BAR_STANDARD = 10701,
  ID_MENU_BAR_EDIT = 10702,
  ID_MENU_BAR_COMMUNICATION = 10703,
  ID_MENU_BAR_APPLICATION = 10704,
  ID_MENU_BAR_WINDOW = 10705,
  ID_MENU_PRINT = wxID_PRINT,                  // 57607
  ID_MENU_PRINT_PREVIEW = wxID_PREVIEW,        // 57609
  ID_MENU_PRINT_SETUP = wxID_PRINT_SETUP,      // 57606
  // Not wx's stock id, under which the toolkit adds Ctrl+Q to the item
  // (57665 in the original numbering lies above wx's range).
  ID_MENU_EXIT = wxID_HIGHEST + 2,
  ID_MENU_ABOUT = wxID_ABOUT,                  // 57664
  ID_MENU_CASCADE = wxID_MDI_WINDOW_CASCADE,   // 57650
  ID_MENU_TILE = wxID_MDI_WINDOW_TILE_HORZ,    // 57651
  ID_MENU_STATUS_BAR = wxID_HIGHEST + 1,       // 59393
};

enum class MenuItemKind { Command, Check, Separator, Submenu, RecentFiles };

struct MenuItemSpec {
  int id = 0;
  std::string label;
  MenuItemKind kind = MenuItemKind::Command;
  std::vector<MenuItemSpec> items;  // a submenu's entries
};

struct MenuLayout {
  std::string title;
  std::vector<MenuItemSpec> items;
};

MenuItemSpec Item(int id, const std::string& label);
MenuItemSpec Check(int id, const std::string& label);
MenuItemSpec Separator();
MenuItemSpec Submenu(int id, const std::string& label, std::vector<MenuItemSpec> items);
// Where the recent files stand in their menu: "Recent File" greyed while
// the list is empty, else one entry a file ("&1 <path>" ...).
MenuItemSpec RecentFiles();

// The recent-file list of the File menus. wx's own list adds its entries at
// the end of a menu, after Exit; this one keeps them where the menu's
// RecentFiles() entry stands, in every menu that uses it.
class RecentFileHistory : public wxFileHistory {
 public:
  static constexpr const char* kEmptyLabel = "Recent File";
  // The longest path an entry shows; longer ones are shortened.
  static constexpr std::size_t kRecentLabelChars = 30;

  void UseMenu(wxMenu* menu) override;
  void RemoveMenu(wxMenu* menu) override;
  void AddFileToHistory(const wxString& file) override;
  void RemoveFileFromHistory(size_t i) override;
  void AddFilesToMenu() override;
  void AddFilesToMenu(wxMenu* menu) override;

 private:
  void ShowIn(wxMenu& menu) const;
  std::vector<wxMenu*> m_menus;  // wx's own list stays empty: it would append
};

// The menu bar of the tables. The menu holding RecentFiles is handed to
// history (when given) and returned in *recentMenu, so that its owner can
// take it from the history again before the bar goes.
wxMenuBar* BuildMenuBar(const std::vector<MenuLayout>& menus, wxFileHistory* history,
                        wxMenu** recentMenu = nullptr);

// A child window's own menu bar, shown in the main window while the child
// is the active one. Its recent-file menu is in the history while the bar
// exists: a member of the child frame, so that it goes before the bar.
class ChildMenus {
 public:
  ChildMenus() = default;
  ~ChildMenus();
  ChildMenus(const ChildMenus&) = delete;
  ChildMenus& operator=(const ChildMenus&) = delete;

  void Install(wxAuiMDIChildFrame& child, const std::vector<MenuLayout>& menus,
               wxFileHistory* history);

 private:
  wxFileHistory* m_history = nullptr;
  wxMenu* m_recent = nullptr;
};

}  // namespace qrv
