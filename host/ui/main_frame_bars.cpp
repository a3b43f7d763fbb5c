// Menus and toolbars of the main frame.
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include "common/ui/frame_menu.h"
#include "host/core/host_strings.h"
#include "host/ui/host_icons.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"

namespace qrv::host {
namespace {

// An aggregate, so a table entry may leave out art and then takes its picture from icon. A
// separator is written {0, 0, nullptr}.
struct ToolButton {
  int id;          // 0: separator
  int stringId;    // its tooltip in the string table
  const char* icon;  // our own icon
  const char* art = nullptr;  // else the desktop theme's icon of a standard command
};

// The theme's art wins over icon. An entry whose icon is nullptr must therefore name an art id, or
// HostIcon would be handed a null name. Separators do not get here, as CreateToolBars skips them
// first.
wxBitmapBundle ToolIcon(const ToolButton& button) {
  if (button.art) return wxArtProvider::GetBitmapBundle(button.art, wxART_TOOLBAR, wxSize(16, 16));
  return HostIcon(button.icon);
}

// barId does triple duty: it is the bar's window id, by which ToggleBar finds it, the command id
// of its item under View > Toolbar, and part of its pane name. It must lie between ID_BAR_STANDARD
// and ID_BAR_WINDOW, the range BindCommands binds to ToggleBar.
struct ToolBarLayout {
  int barId;
  const char* title;
  std::vector<ToolButton> buttons;
};

// The order of the entries is the docking order from left to right. The table is built on the
// first call and shared after that.
const std::vector<ToolBarLayout>& ToolBarLayouts() {
  static const std::vector<ToolBarLayout> layouts = {
      {ID_BAR_STANDARD, "Standard",
       {{ID_FILE_NEW_PROJECT, 15350, nullptr, wxART_NEW},
        {ID_FILE_OPEN_PROJECT, 15351, nullptr, wxART_FILE_OPEN},
        {ID_FILE_SAVE_PROJECT, 15352, nullptr, wxART_FILE_SAVE},
        {0, 0, nullptr},
        {ID_FILE_PRINT, 57607, nullptr, wxART_PRINT},
        {ID_FILE_PRINT_PREVIEW, 57609, "304-print-preview"}}},
      {ID_BAR_EDIT, "Edit", {{ID_EDIT_REFRESH, 15152, "305-refresh"}}},
      {ID_BAR_COMMUNICATION, "Communication",
       {{ID_TOOLS_COMM_SETTING, 15300, "306-communication-setting"},
        {0, 0, nullptr},
        {ID_COMM_SEARCH, 15250, "307-search"},
        {ID_COMM_IP_SEARCH, 15251, "308-ip-search"}}},
      {ID_BAR_APPLICATION, "Application",
       {{15255, 15255, "309-domvex"},
        {15257, 15257, "310-fendrix"},
        {15256, 15256, "311-quellaro"},
        {15258, 15258, "312-kolbrane"},
        {15259, 15259, "313-pexmu-rade"},
        {15260, 15260, "314-brellix"}}},
      {ID_BAR_WINDOW, "Window",
       {{ID_WINDOW_CASCADE, 57650, "window-cascade"},
        {ID_WINDOW_TILE, 57651, "window-tile"},
        {ID_VIEW_WORKSPACE, 15150, "view-workspace"},
        {ID_VIEW_OUTPUT, 15151, "view-output"}}},
  };
  return layouts;
}

}  // namespace

// Returns a plain description and creates no widgets; CreateMenus passes the form without a
// document to BuildMenuBar. Items that depend on ownDocument are added in between the common ones,
// so the order of the code is the order on screen.
std::vector<MenuLayout> HostMenus(bool ownDocument) {
  std::vector<MenuItemSpec> file = {Item(ID_FILE_NEW_PROJECT, "&New\tCtrl+N"),
                                    Item(ID_FILE_OPEN_PROJECT, "&Open...\tCtrl+O")};
  if (ownDocument) {
    file.insert(file.end(), {Item(ID_FILE_SAVE_PROJECT, "&Save\tCtrl+S"),
                             Item(ID_FILE_SAVE_PROJECT_AS, "Save &As...\tCtrl+Alt+S"),
                             Separator(), Item(ID_FILE_PRINT, "&Print...\tCtrl+P"),
                             Item(ID_FILE_PRINT_PREVIEW, "Print Pre&view"),
                             Item(wxID_PRINT_SETUP, "P&rint Setup...")});
  }
  file.insert(file.end(), {Separator(), RecentFiles(), Separator(), Item(ID_APP_EXIT, "E&xit")});

  std::vector<MenuItemSpec> bars = {Check(ID_BAR_STANDARD, "&Standard"), Check(ID_BAR_EDIT, "&Edit"),
                                    Check(ID_BAR_COMMUNICATION, "&Communication")};
  // Only the menu item depends on ownDocument; the Application bar itself is neither shown nor
  // hidden here.
  if (!ownDocument) bars.push_back(Check(ID_BAR_APPLICATION, "&Varnex Applications"));
  bars.push_back(Check(ID_BAR_WINDOW, "&Window"));
  std::vector<MenuItemSpec> view = {Submenu(0, "&Toolbar", bars),
                                    Check(ID_VIEW_STATUS_BAR, "&Status Bar"),
                                    Check(ID_VIEW_WORKSPACE, "&Workspace"),
                                    Check(ID_VIEW_OUTPUT, "&Output")};
  if (ownDocument) view.push_back(Item(qrv::ID_MENU_CUSTOMIZE, "&Customize..."));

  std::vector<MenuItemSpec> tools = {Item(ID_TOOLS_COMM_SETTING, "&Communication Setting")};
  if (ownDocument) tools.push_back(Item(qrv::ID_MENU_SEND_MESSAGE, "&Send Message"));
  // Left empty, as the buildLanguageMenu hook fills it. It needs its own id, unlike the Toolbar
  // submenu with 0, because CreateMenus and the language code look it up by that id.
  tools.push_back(Submenu(ID_TOOLS_LANGUAGE, "&Language", {}));

  // With ownDocument the bar reads File, View, Communication, Tools, Window, Help; without it
  // File, View, Tools, Help.
  std::vector<MenuLayout> menus = {{"&File", file}, {"&View", view}};
  if (ownDocument) {
    menus.push_back({"&Communication",
                     {Item(qrv::ID_MENU_RUN_PLC, "&Run PLC"), Item(qrv::ID_MENU_STOP_PLC, "&Stop PLC")}});
  }
  menus.push_back({"&Tools", tools});
  if (ownDocument) {
    menus.push_back({"&Window", {Item(ID_WINDOW_CASCADE, "&Cascade"), Item(ID_WINDOW_TILE, "&Tile")}});
  }
  menus.push_back({"&Help",
                   {Item(ID_APP_ABOUT, "&About Quorvin..."), Item(ID_HELP_MANUAL, "&Quorvin User Manual"),
                    Item(ID_HELP_REVISION_HISTORY, "&Revision History")}});
  return menus;
}

void CMainFrame::CreateMenus() {
  // wx's MDI frame would add a Window menu of its own to every bar.
  SetWindowMenu(nullptr);
  SetMenuBar(BuildMenuBar(HostMenus(false), GetDocumentManager()->GetFileHistory()));
  // This runs early in the frame's constructor, before the toolbars, status bar, tree and output
  // list exist, so the hook must not use them yet. Without the item or the hook the submenu stays
  // as built.
  if (wxMenuItem* language = GetMenuBar()->FindItem(ID_TOOLS_LANGUAGE)) {
    if (FrameHooks().buildLanguageMenu) FrameHooks().buildLanguageMenu(*this, language->GetSubMenu());
  }

  // Ctrl+N and Ctrl+O are the framework's New and Open (wxID_NEW and
  // wxID_OPEN, handled in BindFrameworkKeys), not the menu's New and Open.
  wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'N', wxID_NEW},
                               {wxACCEL_CTRL, 'O', wxID_OPEN},
                               {wxACCEL_CTRL, 'S', wxID_SAVE},
                               {wxACCEL_CTRL, 'P', wxID_PRINT}};
  // The count must match the array: with a fifth key and still 4 here, the last entry would be
  // ignored.
  SetAcceleratorTable(wxAcceleratorTable(4, keys));
}

// Makes each bar a child of the frame and a pane of m_aui. The bars get their places when the
// constructor calls Update on the manager.
void CMainFrame::CreateToolBars() {
  // Counts positions within the one top row, not rows: Standard gets 0, Edit 1, and so on to
  // Window with 4.
  int row = 0;
  for (const ToolBarLayout& layout : ToolBarLayouts()) {
    auto* bar = new wxAuiToolBar(this, layout.barId, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    for (const ToolButton& button : layout.buttons) {
      // Checked before the string and icon lookups, as a separator has neither.
      if (button.id == 0) {
        bar->AddSeparator();
        continue;
      }
      const wxString tip = wxString::FromUTF8(HostString(button.stringId));
      bar->AddTool(button.id, tip, ToolIcon(button), tip);
    }
    // Realize works out the bar's size from its tools, so it comes after the last of them and
    // before the bar is docked.
    bar->Realize();
    // Each bar docks to the right of the previous one in the top row.
    m_aui.AddPane(bar, wxAuiPaneInfo()
                           .Name(wxString::Format("bar%d", layout.barId))
                           .Caption(layout.title)
                           .ToolbarPane()
                           .Top()
                           .Row(0)
                           .Position(row++));
  }
}

// Serves the Workspace and Output panes as well as the toolbars, since BindCommands sends both id
// ranges here. An id with no window or no pane gives an invalid pane info, and nothing happens.
// The check marks need no update here: the paneShown rule reads them from the pane.
void CMainFrame::ToggleBar(int barId) {
  // Must be a reference: Show changes the manager's own record, which Update then applies, while a
  // copy would leave the layout as it was.
  wxAuiPaneInfo& pane = m_aui.GetPane(FindWindow(barId));
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  m_aui.Update();
}

}  // namespace qrv::host
