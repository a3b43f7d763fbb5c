// CMainFrame: Brellix's main window on wxAUI: menu bar (160 without a
// project, 161 with one), the toolbar, four status panes, the workspace bar
// on the left and the project windows in the centre. It answers the
// documents' shell services.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/link/talvex_port.h"
#include "brellix/core/services.h"
#include "brellix/core/shell/catalogue.h"
#include "brellix/core/shell/recent_files.h"
#include "brellix/ui/shell/child_frame.h"
#include "brellix/ui/shell/work_watch.h"
#include "brellix/ui/shell/workspace_bar.h"
#include "brellix/ui/shell/wx_dialogs.h"
#include "brellix/ui/shell/wx_services.h"
#include "brellix/ui/wx_clipboard.h"
#include "common/ui/close_when_free.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/when_mapped.h"

namespace blxui {

class CMainFrame : public wxAuiMDIParentFrame, public blx::ShellServices {
 public:
  CMainFrame(const blx::shell::TextCatalogue& catalogue, unsigned codePage, std::string programFolder,
             std::string configFolder);
  ~CMainFrame() override;

  C3DTabViewBar* WorkspaceBar() const { return m_bar; }
  wxAuiManager& Aui() { return m_aui; }
  WxNotifier& Notifier() { return m_notifier; }
  WxModuleDialogs& Dialogs() { return m_dialogs; }
  const blx::shell::TextCatalogue& Catalogue() const { return m_catalogue; }
  std::vector<CChildFrame*> Projects() const { return m_projects; }
  CChildFrame* ActiveProject() const;
  // The parts and services of the active project's document; null without one.
  blx::OpenProject* ActiveOpenProject() const;

  // File New: a new project window and document; nullptr when it fails.
  CChildFrame* NewProject();
  // File Open of a path (also a dropped file); false when refused.
  bool OpenProject(const std::string& path);
  // File Save (Save As with askName, or for a project never saved): false
  // when the file chooser was cancelled or the file was not written.
  bool SaveProject(CChildFrame* project, bool askName);
  // The close of the tool mode after its job (the main window's close).
  void CloseAfterJob();
  bool ClosingAfterJob() const { return m_closingAfterJob; }
  const blx::shell::RecentFiles& RecentFiles() const { return m_recent; }
  bool toolModeLock = false;
  int RaiseCount() const { return m_raiseCount; }
  void BringToFront();
  // Runs action from the event loop once the window is up, so that a box
  // it opens is the window's own and stays above it.
  void WhenUp(std::function<void()> action) { m_whenMapped->Run(std::move(action)); }
  // Another X client destroyed the window; the program is closing.
  bool WindowLost() const { return qrv::WindowLost(*this); }
  // A modal dialog, a project command or a transfer's progress window runs:
  // the projects stay until it has ended.
  bool Busy() const { return m_work.Busy() || m_progress.Running(); }
  bool ProgressRunning() const { return m_progress.Running(); }
  // Link text of the Orunel and Ilkara families.
  std::string& LinkTextRef() { return m_linkText; }

  // ShellServices
  blx::FrameHandle MainFrame() override { return reinterpret_cast<blx::FrameHandle>(this); }
  blx::FrameHandle ActiveChildFrame() override;
  std::string ConfigFolder() override { return m_configFolder; }
  std::string ProgramFolder() override { return m_programFolder; }
  int QueryTalvexPort() override;
  void ShowLinkStatus(int pane) override;
  std::string LinkText() override { return m_linkText; }
  void SetLinkText(const std::string& text) override { m_linkText = text; }
  int NewProjectCounter() override { return m_nProjectCounter; }
  void IncrementNewProjectCounter() override { ++m_nProjectCounter; }
  void SwitchView(blx::FrameHandle frame, int nodeType) override;
  int OpenDocumentCount() override { return static_cast<int>(m_projects.size()); }
  void PostQuit() override;
  void SetDocumentName(blx::FrameHandle frame, const blx::DocumentName& name) override;

 private:
  wxMenuBar* CreateMenus(bool withProject);
  void CreateToolBar160();
  void CreateStatusPanes();
  void CreateAccelerators();
  void BindCommands();
  // The project commands of the menus, toolbar and tree menu, on the active project.
  void BindDocumentCommands();
  // The recent files into a File menu, between its last separator and Exit.
  void FillRecentItems(wxMenu* file);
  // A project file opened or saved: to the front of the recent files.
  void NoteRecentFile(const std::string& path);
  void ForgetRecentFile(const std::string& path);
  // Brellix.ini's recent files; a box when they cannot be written.
  void SaveRecentFiles();
  void RefreshRecentMenus();
  void ActivateFrame(blx::FrameHandle frame);
  // A project window made and brought to the front, its document still empty.
  CChildFrame* AddProjectWindow();
  // A project window came to the front (a tab, the tree, a project opened
  // or closed): the tree's selection moves into that project and the status
  // panes show its link.
  void OnProjectActivated(CChildFrame* project);
  // The project's window tab and its tree root show its title.
  void ShowTitle(CChildFrame* project);
  void OnClose(wxCloseEvent& event);
  void OnCloseWhenDone(wxTimerEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnProjectClosed(CChildFrame* frame);
  // What a dialog changed in a project's own window, shown there (nothing
  // once the project has gone).
  void ShowProjectChange(const blx::OpenProject& project, const blx::WindowChange& change);
  blx::DocServices Services();

  const blx::shell::TextCatalogue& m_catalogue;
  std::string m_programFolder;
  std::string m_configFolder;
  wxAuiManager m_aui;
  C3DTabViewBar* m_bar = nullptr;
  wxAuiToolBar* m_toolbar = nullptr;
  WxNotifier m_notifier;
  WxModuleDialogs m_dialogs;
  WxProgress m_progress;
  WorkWatch m_work;
  // A close that could not be refused while work ran: it goes on once the work has ended.
  wxTimer m_closeWhenDone;
  // The window manager's close asked during a transfer behind its progress
  // window, done once the transfer has returned.
  std::unique_ptr<qrv::CloseWhenFree> m_closeGuard;
  std::unique_ptr<qrv::WhenMapped> m_whenMapped;
  std::unique_ptr<qrv::OnWindowLost> m_whenLost;
  SystemClock m_clock;
  WxClipboard m_clipboard;
  std::vector<CChildFrame*> m_projects;
  // The menus without a project; a project's own replace them while shown.
  wxMenuBar* m_frameMenus = nullptr;
  int m_nProjectCounter = 0;
  blx::TalvexPortQuery m_talvex;
  std::string m_linkText;
  int m_raiseCount = 0;
  bool m_closingAfterJob = false;
  blx::shell::RecentFiles m_recent;
};

CMainFrame* GetMainFrame();

}  // namespace blxui
