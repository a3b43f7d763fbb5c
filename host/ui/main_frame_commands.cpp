// Menu and toolbar commands of the main frame and their enabling rules.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include "common/core/app/host_services.h"
#include "common/ui/box_owner.h"
#include "common/ui/work_on_stack.h"
#include "host/ui/host_document.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"
#include "host/ui/quorvin_app.h"

namespace qrv::host {

void CMainFrame::BindCommands() {
  auto hook = [this](int id, MainFrameHooks::FrameAction MainFrameHooks::*action) {
    Bind(wxEVT_MENU, [this, action](wxCommandEvent&) {
      if (FrameHooks().*action) (FrameHooks().*action)(*this);
    }, id);
  };
  hook(ID_TOOLS_COMM_SETTING, &MainFrameHooks::commSetting);
  hook(ID_COMM_SEARCH, &MainFrameHooks::search);
  hook(ID_COMM_IP_SEARCH, &MainFrameHooks::ipSearch);
  hook(ID_FILE_OPEN_PROJECT, &MainFrameHooks::fileOpen);
  hook(ID_FILE_SAVE_PROJECT, &MainFrameHooks::fileSave);
  hook(ID_FILE_SAVE_PROJECT_AS, &MainFrameHooks::fileSaveAs);
  hook(ID_APP_ABOUT, &MainFrameHooks::about);
  hook(ID_HELP_MANUAL, &MainFrameHooks::manual);
  hook(ID_HELP_REVISION_HISTORY, &MainFrameHooks::revisionHistory);

  Bind(wxEVT_MENU, [this](wxCommandEvent&) { NewProject(); }, ID_FILE_NEW_PROJECT);
  BindFrameworkKeys();
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ID_APP_EXIT);
  Bind(wxEVT_MENU, &CMainFrame::OnConfigure, this, ID_TREE_CONFIGURE);
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    if (FrameHooks().siblingTool) FrameHooks().siblingTool(*this, e.GetId());
  }, ID_APP_TOOL_FIRST, ID_APP_TOOL_LAST);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Cascade(); }, ID_WINDOW_CASCADE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Tile(wxHORIZONTAL); }, ID_WINDOW_TILE);
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ToggleBar(e.GetId()); }, ID_BAR_STANDARD,
       ID_BAR_WINDOW);
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ToggleBar(e.GetId()); }, ID_VIEW_WORKSPACE,
       ID_VIEW_OUTPUT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    GetStatusBar()->Show(!GetStatusBar()->IsShown());
    SendSizeEvent();
  }, ID_VIEW_STATUS_BAR);

  // Enabling rules.
  auto noDocumentOpen = [](wxUpdateUIEvent& e) { e.Enable(wxGetApp().CountOpenDocuments() == 0); };
  Bind(wxEVT_UPDATE_UI, noDocumentOpen, ID_TOOLS_COMM_SETTING);
  Bind(wxEVT_UPDATE_UI, [this, noDocumentOpen](wxUpdateUIEvent& e) {
    if (FrameHooks().updateSearch) {
      FrameHooks().updateSearch(*this, e);
    } else {
      noDocumentOpen(e);
    }
  }, ID_COMM_SEARCH, ID_COMM_IP_SEARCH);
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, ID_FILE_NEW_PROJECT);
  // Open, Save and Save As are shown but not offered from the menu and bar;
  // Run PLC, Stop PLC, Send Message and Customize have nothing behind them.
  for (int id : {int{ID_FILE_OPEN_PROJECT}, int{ID_FILE_SAVE_PROJECT},
                 int{ID_FILE_SAVE_PROJECT_AS}, int{qrv::ID_MENU_RUN_PLC},
                 int{qrv::ID_MENU_STOP_PLC}, int{qrv::ID_MENU_SEND_MESSAGE},
                 int{qrv::ID_MENU_CUSTOMIZE}}) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
  }
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, ID_APP_TOOL_LAST);
  // Refresh belongs to the module views; the active view sees this first.
  // Without a module view there is nothing to refresh.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(GetActiveChild());
    wxView* view = child ? child->GetView() : nullptr;
    e.Enable(view && !dynamic_cast<CQuorvinView*>(view));
  }, ID_EDIT_REFRESH);
  // Arranging windows needs a window to arrange.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetActiveChild() != nullptr); },
       ID_WINDOW_CASCADE);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetActiveChild() != nullptr); },
       ID_WINDOW_TILE);
  auto paneShown = [this](wxUpdateUIEvent& e) {
    wxWindow* bar = FindWindow(e.GetId());
    e.Check(bar && m_aui.GetPane(bar).IsShown());
  };
  Bind(wxEVT_UPDATE_UI, paneShown, ID_BAR_STANDARD, ID_BAR_WINDOW);
  Bind(wxEVT_UPDATE_UI, paneShown, ID_VIEW_WORKSPACE, ID_VIEW_OUTPUT);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(GetStatusBar()->IsShown()); },
       ID_VIEW_STATUS_BAR);
}

void CMainFrame::BindFrameworkKeys() {
  // Ctrl+O opens a project wherever the focus is in this window: it is
  // taken before any control (the tree, the output list, a module's view)
  // can keep the key for itself and away from the accelerator table.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& key) {
    if (key.GetModifiers() == wxMOD_CONTROL && key.GetKeyCode() == 'O') {
      wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
      open.SetEventObject(this);
      ProcessWindowEvent(open);
      return;
    }
    key.Skip();
  });
  // Once the last module window is gone (an empty project opened, New), no
  // window of the frame holds the keyboard, and a click on the empty module
  // area gives it to none: Ctrl+O above would never arrive. The tree takes
  // it then.
  auto keepKeyboard = [this](wxMouseEvent& click) {
    KeepKeyboard();
    click.Skip();
  };
  GetClientWindow()->Bind(wxEVT_LEFT_DOWN, keepKeyboard);
  Bind(wxEVT_LEFT_DOWN, keepKeyboard);

  // The document manager sees the frame's commands first and takes these
  // ids for itself, so they are bound there. Ctrl+N is the framework's New:
  // a new document of the host's own template (module documents open only
  // through the module table, which lists them). Ctrl+O is the framework's
  // Open, which always opens a project. Ctrl+S and Ctrl+P stay with the
  // active document.
  wxDocManager* manager = GetDocumentManager();
  manager->Bind(wxEVT_MENU, [manager](wxCommandEvent&) {
    for (wxObject* object : manager->GetTemplates()) {
      if (auto* own = dynamic_cast<CQuorvinDocTemplate*>(object)) {
        own->NewDocument();
        return;
      }
    }
  }, wxID_NEW);
  manager->Bind(wxEVT_MENU, [](wxCommandEvent&) {
    CMainFrame* frame = MainFrame();
    if (frame && FrameHooks().frameworkOpen) FrameHooks().frameworkOpen(*frame);
  }, wxID_OPEN);
}

void CMainFrame::KeepKeyboard() {
  if (!wxWindow::FindFocus()) m_tree->SetFocus();
}

bool CMainFrame::ModuleWorkOnStack() const { return ModalOpen() || qrv::WorkOnStack(); }

void CMainFrame::NewProject() {
  // A device's property sheet is a child of its module window and runs its
  // loop on the stack of that window's view: closing the documents under it
  // would delete the sheet and the view it returns to. The menu is out of
  // reach then; a main window lost from outside leaves it reachable. So
  // does a module's work pumping the windows: a search's view and document
  // are on the stack under its progress window.
  if (ModuleWorkOnStack()) return;
  wxDocManager* manager = GetDocumentManager();
  if (wxGetApp().CountOpenDocuments() > 0) {
    // Closed without asking: nothing of a module document is saved by New.
    for (wxDocument* doc : wxGetApp().GetOpenDocuments()) doc->Modify(false);
    manager->CloseDocuments(true);
    m_tree->ResetTree();
    m_output->ClearLog();
    Update();
  }
  wxGetApp().OpenModules().Clear();
}

void CMainFrame::HandleHostMessage(int message, const wxString& text) {
  if (WindowLost()) return;  // nothing left to show it in
  switch (message) {
    case WM_HOST_TEST:
      qrv::ShowMessageBox("Communication with MainFrame ok!", "Quorvin", wxOK, this);
      break;
    case WM_MODULE_CLOSED:
      RemoveClosedModule(text);
      // The notice is queued, so the closed window is gone by now and the
      // keyboard with it when it was the last: Ctrl+O must still arrive.
      if (IsActive()) KeepKeyboard();
      break;
    case WM_OUTPUT_TEXT:
      m_output->AppendLogLine(text);
      break;
    case WM_OUTPUT_CLEAR:
      m_output->ClearLog();
      break;
    case WM_STATUS_REFRESH:
      if (FrameHooks().statusRefresh) FrameHooks().statusRefresh(*this);
      break;
    default:
      break;
  }
}

}  // namespace qrv::host
