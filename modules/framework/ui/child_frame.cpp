#include "modules/framework/ui/child_frame.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>

#include "common/ui/work_on_stack.h"
#include "common/ui/wx_host_services.h"
#include "modules/framework/ui/module_icon.h"

namespace fw::ui {

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent,
                         const std::string& moduleName)
    : ChildFrameBase(doc, view, parent, wxID_ANY, wxString::FromUTF8(moduleName)),
      m_moduleName(moduleName) {
  m_menus.Install(*this, ModuleMenus(), doc->GetDocumentManager()->GetFileHistory());
  // The tab, and the host's tree entry after it, show the module's kind.
  const wxBitmapBundle icon = ModuleKindIcon();
  auto* tabs = dynamic_cast<wxAuiNotebook*>(GetParent());
  const int tab = tabs ? tabs->GetPageIndex(this) : wxNOT_FOUND;
  if (icon.IsOk() && tab != wxNOT_FOUND) tabs->SetPageBitmap(static_cast<size_t>(tab), icon);
  // Bound after the document frame's own close, so heard first: a close
  // asked while work pumps the windows (this module's search behind its
  // progress window) would delete the view and document it returns to.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& close) {
    if (close.CanVeto() && qrv::WorkOnStack()) {
      close.Veto();
      return;
    }
    close.Skip();
  });
}

CChildFrame::~CChildFrame() { qrv::WxHostServices().ModuleClosed(m_moduleName); }

std::vector<qrv::MenuLayout> ModuleMenus() {
  using namespace qrv;
  return {
      {"&File",
       {Item(ID_MENU_NEW_PROJECT, "&New\tCtrl+N"), Item(ID_MENU_OPEN_PROJECT, "&Open...\tCtrl+O"),
        Item(ID_MENU_SAVE_PROJECT, "&Save\tCtrl+S"),
        Item(ID_MENU_SAVE_PROJECT_AS, "Save &As...\tCtrl+Alt+S"), Separator(),
        Item(ID_MENU_PRINT, "&Print...\tCtrl+P"), Item(ID_MENU_PRINT_PREVIEW, "Print Pre&view"),
        Item(ID_MENU_PRINT_SETUP, "P&rint Setup..."), Separator(), RecentFiles(), Separator(),
        Item(ID_MENU_EXIT, "E&xit")}},
      {"&View",
       // The Window bar's item toggles the Window bar (10705), as in the
       // host's own menus.
       {Submenu(0, "&Toolbar",
                {Check(ID_MENU_BAR_STANDARD, "&Standard"), Check(ID_MENU_BAR_EDIT, "&Edit"),
                 Check(ID_MENU_BAR_COMMUNICATION, "&Communication"),
                 Check(ID_MENU_BAR_WINDOW, "&Window")}),
        Check(ID_MENU_STATUS_BAR, "&Status Bar"), Check(ID_MENU_WORKSPACE, "&Workspace"),
        Check(ID_MENU_OUTPUT, "&Output"), Item(ID_MENU_REFRESH, "&Refresh")}},
      {"&Tools",
       {Item(ID_MENU_COMM_SETTING, "&Communication Setting"),
        Submenu(ID_MENU_LANGUAGE, "&Language", {})}},
      {"&Window", {Item(ID_MENU_CASCADE, "&Cascade"), Item(ID_MENU_TILE, "&Tile")}},
      {"&Help",
       {Item(ID_MENU_ABOUT, "&About Quorvin..."), Item(ID_MENU_MANUAL, "&Quorvin User Manual"),
        Item(ID_MENU_REVISION_HISTORY, "&Revision History")}},
  };
}

wxAuiMDIParentFrame* HostParentFrame() {
  return wxTheApp ? dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

}  // namespace fw::ui
