// Menus and toolbars of the main frame.
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"

namespace qrv::host {
namespace {

struct ToolButton {
  int id;  // 0: separator
  wxArtID art;
  const char* tip;
};

struct ToolBarLayout {
  int barId;
  const char* title;
  std::vector<ToolButton> buttons;
};

const std::vector<ToolBarLayout>& ToolBarLayouts() {
  static const std::vector<ToolBarLayout> layouts = {
      {ID_BAR_STANDARD, "Standard",
       {{ID_FILE_NEW_PROJECT, wxART_NEW, "New"},
        {ID_FILE_OPEN_PROJECT, wxART_FILE_OPEN, "Open"},
        {ID_FILE_SAVE_PROJECT, wxART_FILE_SAVE, "Save"},
        {0, {}, nullptr},
        {ID_FILE_PRINT, wxART_PRINT, "Print"},
        {ID_FILE_PRINT_PREVIEW, wxART_FIND, "Print Preview"}}},
      {ID_BAR_EDIT, "Edit", {{ID_EDIT_REFRESH, wxART_REDO, "Refresh"}}},
      {ID_BAR_COMMUNICATION, "Communication",
       {{ID_TOOLS_COMM_SETTING, wxART_EXECUTABLE_FILE, "Communication Setting"},
        {0, {}, nullptr},
        {ID_COMM_SEARCH, wxART_FIND, "Search"},
        {ID_COMM_IP_SEARCH, wxART_FIND_AND_REPLACE, "IP Search"}}},
      {ID_BAR_APPLICATION, "Application",
       {{15255, wxART_EXECUTABLE_FILE, ""},
        {15257, wxART_EXECUTABLE_FILE, ""},
        {15256, wxART_EXECUTABLE_FILE, ""},
        {15258, wxART_EXECUTABLE_FILE, ""},
        {15259, wxART_EXECUTABLE_FILE, ""},
        {15260, wxART_EXECUTABLE_FILE, ""}}},
      {ID_BAR_WINDOW, "Window",
       {{ID_WINDOW_CASCADE, wxART_COPY, "Cascade"},
        {ID_WINDOW_TILE, wxART_PASTE, "Tile"},
        {ID_VIEW_WORKSPACE, wxART_LIST_VIEW, "Workspace"},
        {ID_VIEW_OUTPUT, wxART_REPORT_VIEW, "Output"}}},
  };
  return layouts;
}

}  // namespace

void CMainFrame::CreateMenus() {
  auto* file = new wxMenu;
  file->Append(ID_FILE_NEW_PROJECT, "&New\tCtrl+N");
  file->Append(ID_FILE_OPEN_PROJECT, "&Open...\tCtrl+O");
  file->AppendSeparator();
  file->Append(ID_APP_EXIT, "E&xit");
  GetDocumentManager()->FileHistoryUseMenu(file);

  auto* bars = new wxMenu;
  bars->AppendCheckItem(ID_BAR_STANDARD, "&Standard");
  bars->AppendCheckItem(ID_BAR_EDIT, "&Edit");
  bars->AppendCheckItem(ID_BAR_COMMUNICATION, "&Communication");
  bars->AppendCheckItem(ID_BAR_APPLICATION, "&Varnex Applications");
  bars->AppendCheckItem(ID_BAR_WINDOW, "&Window");
  auto* view = new wxMenu;
  view->AppendSubMenu(bars, "&Toolbar");
  view->AppendCheckItem(ID_VIEW_STATUS_BAR, "&Status Bar");
  view->AppendCheckItem(ID_VIEW_WORKSPACE, "&Workspace");
  view->AppendCheckItem(ID_VIEW_OUTPUT, "&Output");

  auto* tools = new wxMenu;
  tools->Append(ID_TOOLS_COMM_SETTING, "&Communication Setting");
  auto* language = new wxMenu;
  tools->Append(ID_TOOLS_LANGUAGE, "&Language", language);
  if (FrameHooks().buildLanguageMenu) FrameHooks().buildLanguageMenu(*this, language);

  auto* help = new wxMenu;
  help->Append(ID_APP_ABOUT, "&About Quorvin...");
  help->Append(ID_HELP_MANUAL, "&Quorvin User Manual");
  help->Append(ID_HELP_REVISION_HISTORY, "&Revision History");

  auto* menus = new wxMenuBar;
  menus->Append(file, "&File");
  menus->Append(view, "&View");
  menus->Append(tools, "&Tools");
  menus->Append(help, "&Help");
  SetMenuBar(menus);

  // Ctrl+N and Ctrl+O are the framework's New and Open (wxID_NEW and
  // wxID_OPEN, handled in BindFrameworkKeys), not the menu's New and Open.
  wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'N', wxID_NEW},
                               {wxACCEL_CTRL, 'O', wxID_OPEN},
                               {wxACCEL_CTRL, 'S', wxID_SAVE},
                               {wxACCEL_CTRL, 'P', wxID_PRINT}};
  SetAcceleratorTable(wxAcceleratorTable(4, keys));
}

void CMainFrame::CreateToolBars() {
  int row = 0;
  for (const ToolBarLayout& layout : ToolBarLayouts()) {
    auto* bar = new wxAuiToolBar(this, layout.barId, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    for (const ToolButton& button : layout.buttons) {
      if (button.id == 0) {
        bar->AddSeparator();
        continue;
      }
      bar->AddTool(button.id, button.tip,
                   wxArtProvider::GetBitmap(button.art, wxART_TOOLBAR, wxSize(16, 16)),
                   button.tip);
    }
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

void CMainFrame::ToggleBar(int barId) {
  wxAuiPaneInfo& pane = m_aui.GetPane(FindWindow(barId));
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  m_aui.Update();
}

}  // namespace qrv::host
