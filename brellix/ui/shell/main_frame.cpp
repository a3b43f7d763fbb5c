#include "brellix/ui/shell/main_frame.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "brellix/app/active_project.h"
#include "brellix/core/shell/pane_texts.h"
#include "brellix/ui/language.h"
#include "brellix/ui/shell/about_dialog.h"
#include "brellix/ui/shell/shell_art.h"
#include "brellix/ui/shell/shell_ids.h"
#include "brellix/ui/status_panes.h"
#include "common/core/text/write_failure.h"
#include "platform/file_util.h"
#include "platform/paths.h"

namespace blxui {
namespace {

// Toolbar buttons in order; 0 is a separator. Button i shows icon i.
const int kToolbarButtons[] = {ID_FILE_NEW,  ID_FILE_OPEN,   ID_FILE_SAVE,  ID_FILE_CLOSE,   0,
                               ID_COMM_SETTING, 0,           ID_UPLOAD,     ID_DOWNLOAD,     0,
                               ID_MOVE_UP,   ID_MOVE_DOWN,   ID_MOVE_TOP,   ID_MOVE_BOTTOM,  0,
                               ID_MODADV_WIZARD};

struct CommandText {
  int id;
  const char* label;  // menu label with its key
  const char* tip;
};
const CommandText kCommands[] = {
    {ID_FILE_NEW, "&New\tCtrl+N", "New"},
    {ID_FILE_OPEN, "&Open...\tCtrl+O", "Open"},
    {ID_FILE_SAVE, "&Save\tCtrl+S", "Save"},
    {ID_FILE_CLOSE, "&Close\tAlt+C", "Close"},
    {ID_FILE_SAVE_AS, "Save &As...", "Save As"},
    {ID_FILE_PRINT, "&Print...\tCtrl+P", "Print"},
    {ID_APP_EXIT, "E&xit\tAlt+X", "Exit"},
    {ID_EDIT_CUT, "Cu&t\tCtrl+X", "Cut"},
    {ID_EDIT_COPY, "&Copy\tCtrl+C", "Copy"},
    {ID_EDIT_PASTE, "&Paste\tCtrl+V", "Paste"},
    {ID_DELETE, "&Delete\tCtrl+D", "Delete"},
    {ID_COMM_SETTING, "Communication &Setting...\tAlt+S", "Communication Setting"},
    {ID_DOWNLOAD, "&Download\tCtrl+F8", "Download"},
    {ID_UPLOAD, "&Upload\tCtrl+F9", "Upload"},
    {ID_MOVE_UP, "Move &Up\tAlt+U", "Move Up"},
    {ID_MOVE_DOWN, "Move &Down\tAlt+D", "Move Down"},
    {ID_MOVE_TOP, "Move &Top\tAlt+T", "Move Top"},
    {ID_MOVE_BOTTOM, "Move &Bottom\tAlt+M", "Move Bottom"},
    {ID_MODADV_WIZARD, "&MODBUS Advance Wizard...\tCtrl+M", "MODBUS Advance Wizard"},
    {ID_CHANGE_PLC_TYPE, "Change &PLC Type", "Change PLC Type"},
    {ID_RETURN_TO_DEFAULT, "&Return to Default ", "Return to Default"},
    {ID_MODULE_INFORMATION, "&BLX Module Information", "BLX Module Information"},
    // Ctrl+I is named in the menu but bound to nothing, so the label carries no key.
    {ID_IMPORT, "&Import", "Import"},
    {ID_APP_ABOUT, "&About Brellix...", "About"},
    {ID_VIEW_TOOLBAR, "&Toolbar", "Toolbar"},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "Status Bar"},
    {ID_WORKSPACE_BAR, "&Workspace", "Workspace"},
};

const CommandText& TextOf(int id) {
  for (const CommandText& c : kCommands) {
    if (c.id == id) return c;
  }
  return kCommands[0];
}

int IconIndexOf(int id) {
  int index = 0;
  for (int button : kToolbarButtons) {
    if (button == id) return index;
    if (button) ++index;
  }
  return -1;
}

void AppendCommand(wxMenu* menu, int id, wxItemKind kind = wxITEM_NORMAL) {
  auto* item = new wxMenuItem(menu, MenuItemId(id), wxString::FromUTF8(TextOf(id).label), "", kind);
  if (int icon = IconIndexOf(id); icon >= 0) item->SetBitmap(ToolbarIcon(icon));
  menu->Append(item);
}

}  // namespace

CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); }

CMainFrame::CMainFrame(const blx::shell::TextCatalogue& catalogue, unsigned codePage,
                       std::string programFolder, std::string configFolder)
    : wxAuiMDIParentFrame(nullptr, wxID_ANY, "Brellix", wxDefaultPosition, wxSize(1000, 700),
                          wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU),
      m_catalogue(catalogue), m_programFolder(std::move(programFolder)),
      m_configFolder(std::move(configFolder)), m_notifier(catalogue),
      m_dialogs(
          this, m_notifier, [this] { return ActiveOpenProject(); },
          [this](blx::OpenProject& project, const blx::WindowChange& change) { ShowProjectChange(project, change); }) {
  m_aui.SetManagedWindow(this);
  m_recent.Load(platform::JoinPath(m_configFolder, "Brellix.ini"));
  m_frameMenus = CreateMenus(false);
  SetMenuBar(m_frameMenus);
  CreateToolBar160();
  CreateStatusPanes();
  CreateAccelerators();

  m_bar = new C3DTabViewBar(this, m_catalogue, codePage);
  m_bar->activateFrame = [this](blx::FrameHandle frame) { ActivateFrame(frame); };
  m_bar->activeProject = [this] { return ActiveOpenProject(); };
  wxSize client = GetClientSize();
  m_aui.AddPane(m_bar, wxAuiPaneInfo().Name("Workspace").CaptionVisible(false).Left().Layer(1)
                           .BestSize(client.x / 4 + 30, client.y).MinSize(client.x / 4 + 30, 100));
  m_aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("Projects").CenterPane());
  m_aui.Update();
  // The active project is the document of the window in front, asked anew
  // each time: a tab, a click in the tree or a project opened or closed
  // brings another window to the front, and nothing else has to follow it.
  blx::SetActiveProjectDocSource([this]() -> blx::CBrellixDoc* {
    CChildFrame* project = ActiveProject();
    return project && project->HasDocument() ? &project->Doc() : nullptr;
  });
  BindCommands();
  m_closeWhenDone.SetOwner(this);
  Bind(wxEVT_TIMER, &CMainFrame::OnCloseWhenDone, this, m_closeWhenDone.GetId());
  // Destroyed from outside: a close that cannot be refused, once the work
  // on the stack has ended, and without the questions no window can hold.
  m_whenLost = std::make_unique<qrv::OnWindowLost>(*this, [this] { Close(true); });
  // Bound after OnClose, so it comes first.
  m_closeGuard = std::make_unique<qrv::CloseWhenFree>(*this, qrv::CloseWhenFree::Unrefusable::LeftToWindow);
  m_whenMapped = std::make_unique<qrv::WhenMapped>(*this);
  DragAcceptFiles(true);
  Centre();
}

CMainFrame::~CMainFrame() {
  blx::SetActiveProjectDocSource(nullptr);
  m_whenMapped.reset();
  m_whenLost.reset();
  m_closeGuard.reset();
  m_closeWhenDone.Stop();
  m_aui.UnInit();
}

blx::DocServices CMainFrame::Services() {
  blx::DocServices s;
  s.notifier = &m_notifier;
  s.progress = &m_progress;
  s.clock = &m_clock;
  s.tree = m_bar;
  s.shell = this;
  s.clipboard = &m_clipboard;
  s.dialogs = &m_dialogs;
  return s;
}

wxMenuBar* CMainFrame::CreateMenus(bool withProject) {
  auto* file = new wxMenu;
  AppendCommand(file, ID_FILE_NEW);
  AppendCommand(file, ID_FILE_OPEN);
  if (withProject) {
    AppendCommand(file, ID_FILE_CLOSE);
    AppendCommand(file, ID_FILE_SAVE);
    AppendCommand(file, ID_FILE_SAVE_AS);
    file->AppendSeparator();
    AppendCommand(file, ID_IMPORT);
  }
  file->AppendSeparator();
  AppendCommand(file, ID_APP_EXIT);
  FillRecentItems(file);
  auto* view = new wxMenu;
  AppendCommand(view, ID_VIEW_TOOLBAR, wxITEM_CHECK);
  AppendCommand(view, ID_VIEW_STATUS_BAR, wxITEM_CHECK);
  AppendCommand(view, ID_WORKSPACE_BAR, wxITEM_CHECK);
  auto* help = new wxMenu;
  AppendCommand(help, ID_APP_ABOUT);
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  if (withProject) {
    auto* edit = new wxMenu;
    for (int id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_DELETE}) AppendCommand(edit, id);
    edit->AppendSeparator();
    for (int id : {ID_MOVE_UP, ID_MOVE_DOWN, ID_MOVE_TOP, ID_MOVE_BOTTOM}) AppendCommand(edit, id);
    bar->Append(edit, "&Edit");
  }
  bar->Append(view, "&View");
  if (withProject) {
    auto* tools = new wxMenu;
    for (int id : {ID_COMM_SETTING, ID_UPLOAD, ID_DOWNLOAD, ID_MODADV_WIZARD}) AppendCommand(tools, id);
    tools->AppendSeparator();
    for (int id : {ID_CHANGE_PLC_TYPE, ID_RETURN_TO_DEFAULT, ID_MODULE_INFORMATION}) AppendCommand(tools, id);
    bar->Append(tools, "&Tools");
  }
  bar->Append(help, "&Help");
  ApplyMenuLanguage(*bar);
  return bar;
}

void CMainFrame::CreateToolBar160() {
  m_toolbar = new wxAuiToolBar(this, MenuItemId(ID_TOOLBAR), wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
  int icon = 0;
  for (int id : kToolbarButtons) {
    if (!id) {
      m_toolbar->AddSeparator();
      continue;
    }
    wxString tip = wxString::FromUTF8(TextOf(id).tip);
    m_toolbar->AddTool(id, tip, ToolbarIcon(icon++), tip);
  }
  m_toolbar->Realize();
  m_aui.AddPane(m_toolbar, wxAuiPaneInfo().Name("Toolbar").ToolbarPane().Top().Row(0));
}

void CMainFrame::CreateStatusPanes() {
  SetStatusBar(new FittingStatusBar(this, MenuItemId(ID_STATUS_BAR), {-1, GetTextExtent(" ").GetWidth() + 8, 230, 150}));
}

void CMainFrame::CreateAccelerators() {
  wxAcceleratorEntry keys[] = {
      {wxACCEL_CTRL, 'N', ID_FILE_NEW},        {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
      {wxACCEL_CTRL, 'S', ID_FILE_SAVE},       {wxACCEL_ALT, 'C', ID_FILE_CLOSE},
      {wxACCEL_CTRL, 'P', ID_FILE_PRINT},      {wxACCEL_ALT, 'X', ID_APP_EXIT},
      {wxACCEL_CTRL, 'X', ID_EDIT_CUT},        {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
      {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},      {wxACCEL_CTRL, 'D', ID_DELETE},
      {wxACCEL_ALT, 'S', ID_COMM_SETTING},     {wxACCEL_CTRL, WXK_F8, ID_DOWNLOAD},
      {wxACCEL_CTRL, WXK_F9, ID_UPLOAD},       {wxACCEL_ALT, 'U', ID_MOVE_UP},
      {wxACCEL_ALT, 'D', ID_MOVE_DOWN},        {wxACCEL_ALT, 'T', ID_MOVE_TOP},
      {wxACCEL_ALT, 'M', ID_MOVE_BOTTOM},      {wxACCEL_CTRL, 'M', ID_MODADV_WIZARD}};
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

void CMainFrame::BindCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { NewProject(); }, ID_FILE_NEW);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    wxFileDialog dialog(this, "Open", "", "", "Brellix Project (*.blx)|*.blx", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK) OpenProject(dialog.GetPath().utf8_string());
  }, ID_FILE_OPEN);
  auto save = [this](bool askName) {
    if (CChildFrame* project = ActiveProject()) SaveProject(project, askName);
  };
  Bind(wxEVT_MENU, [save](wxCommandEvent&) { save(false); }, ID_FILE_SAVE);
  Bind(wxEVT_MENU, [save](wxCommandEvent&) { save(true); }, ID_FILE_SAVE_AS);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    if (CChildFrame* project = ActiveProject()) project->Close();
  }, ID_FILE_CLOSE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ID_APP_EXIT);
  Bind(wxEVT_MENU, &CMainFrame::OnAbout, this, ID_APP_ABOUT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    wxAuiPaneInfo& pane = m_aui.GetPane(m_bar);
    pane.Show(!pane.IsShown());
    m_aui.Update();
  }, ID_WORKSPACE_BAR);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    wxAuiPaneInfo& pane = m_aui.GetPane(m_toolbar);
    pane.Show(!pane.IsShown());
    m_aui.Update();
  }, ID_VIEW_TOOLBAR);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    GetStatusBar()->Show(!GetStatusBar()->IsShown());
    SendSizeEvent();
  }, ID_VIEW_STATUS_BAR);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_aui.GetPane(m_bar).IsShown()); }, ID_WORKSPACE_BAR);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_aui.GetPane(m_toolbar).IsShown()); }, ID_VIEW_TOOLBAR);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(GetStatusBar()->IsShown()); }, ID_VIEW_STATUS_BAR);
  // The active project decides New and Open first; without one the tool-mode lock does.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    CChildFrame* project = ActiveProject();
    e.Enable(project && project->HasDocument() ? project->Doc().OnUpdateFileNew() : !toolModeLock);
  }, ID_FILE_NEW);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    CChildFrame* project = ActiveProject();
    e.Enable(project && project->HasDocument() ? project->Doc().OnUpdateFileNew() : !toolModeLock);
  }, ID_FILE_OPEN);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Enable(!m_projects.empty());
    if (m_projects.empty()) {
      SetStatusText("", 2);
      SetStatusText("", 3);
    }
  }, ID_FILE_CLOSE);
  BindDocumentCommands();
  // A recent file opens like File Open; one that no longer opens leaves the list.
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    const auto index = static_cast<std::size_t>(e.GetId() - ID_FILE_MRU_FIRST);
    if (index >= m_recent.Paths().size()) return;
    const std::string path = m_recent.Paths()[index];
    if (!OpenProject(path)) ForgetRecentFile(path);
  }, ID_FILE_MRU_FIRST, ID_FILE_MRU_FIRST + blx::shell::kRecentFileCount - 1);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    CChildFrame* project = ActiveProject();
    e.Enable(project && project->HasDocument() ? project->Doc().OnUpdateFileNew() : !toolModeLock);
  }, ID_FILE_MRU_FIRST, ID_FILE_MRU_FIRST + blx::shell::kRecentFileCount - 1);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
    if (toolModeLock) return;
    for (int i = 0; i < e.GetNumberOfFiles(); ++i) OpenProject(e.GetFiles()[i].utf8_string());
  });
}

void CMainFrame::FillRecentItems(wxMenu* file) {
  for (int i = 0; i < blx::shell::kRecentFileCount; ++i) {
    if (file->FindItem(MenuItemId(ID_FILE_MRU_FIRST + i))) file->Destroy(MenuItemId(ID_FILE_MRU_FIRST + i));
  }
  int exitAt = -1;
  for (std::size_t i = 0; i < file->GetMenuItemCount(); ++i) {
    if (CommandOfMenuItem(file->FindItemByPosition(i)->GetId()) == ID_APP_EXIT) exitAt = static_cast<int>(i);
  }
  if (exitAt < 0) return;
  // The separator that closed the list before stays only once.
  if (exitAt >= 2 && file->FindItemByPosition(exitAt - 1)->IsSeparator() &&
      file->FindItemByPosition(exitAt - 2)->IsSeparator()) {
    file->Destroy(file->FindItemByPosition(exitAt - 1));
    --exitAt;
  }
  const auto& paths = m_recent.Paths();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    file->Insert(exitAt + i, MenuItemId(ID_FILE_MRU_FIRST + static_cast<int>(i)),
                 wxString::FromUTF8(m_recent.MenuText(static_cast<int>(i))), wxString::FromUTF8(paths[i]));
  }
  if (!paths.empty()) file->InsertSeparator(exitAt + paths.size());
}

void CMainFrame::RefreshRecentMenus() {
  // The frame's own menus too while a project's are shown: they come back
  // when the last project closes, and their items open by the list's order.
  std::vector<wxMenuBar*> bars = {m_frameMenus};
  for (CChildFrame* project : m_projects) bars.push_back(project->GetMenuBar());
  if (std::find(bars.begin(), bars.end(), GetMenuBar()) == bars.end()) bars.push_back(GetMenuBar());
  for (wxMenuBar* bar : bars) {
    if (bar && bar->GetMenuCount() > 0) FillRecentItems(bar->GetMenu(0));
  }
}

void CMainFrame::NoteRecentFile(const std::string& path) {
  m_recent.Add(path);
  SaveRecentFiles();
  RefreshRecentMenus();
}

void CMainFrame::ForgetRecentFile(const std::string& path) {
  m_recent.Remove(path);
  SaveRecentFiles();
  RefreshRecentMenus();
}

void CMainFrame::SaveRecentFiles() {
  const std::string ini = platform::JoinPath(m_configFolder, "Brellix.ini");
  qrv::WriteFailures writes;
  if (!writes.Run(ini, [&] { return m_recent.Save(ini); })) m_notifier.WriteFailed(writes.Path(), writes.Reason());
}

void CMainFrame::BindDocumentCommands() {
  using Doc = blx::CBrellixDoc;
  const std::pair<int, std::function<void(Doc&)>> commands[] = {
      {ID_DOWNLOAD, &Doc::OnDownload},
      {ID_UPLOAD, &Doc::OnUpload},
      {ID_COMM_SETTING, &Doc::OnCommSettings},
      {ID_MODADV_WIZARD, &Doc::OnModbusAdvanceWizard},
      {ID_IMPORT, &Doc::OnImport},
      {ID_PROJECT_INFORMATION, &Doc::OnProjectInfo},
      {ID_CHANGE_PLC_TYPE, &Doc::OnChangePlcType},
      {ID_RETURN_TO_DEFAULT, &Doc::OnReturnToDefault},
      {ID_MODULE_INFORMATION, &Doc::OnModuleInfo},
      {ID_HISTORY_START, [](Doc& d) { d.SwitchComHistory(true); }},
      {ID_HISTORY_STOP, [](Doc& d) { d.SwitchComHistory(false); }},
      {ID_HISTORY_UPLOAD, &Doc::OnUploadComHistory},
  };
  for (const auto& [id, handler] : commands) {
    Bind(wxEVT_MENU, [this, run = handler](wxCommandEvent&) {
      CChildFrame* project = ActiveProject();
      if (!project || !project->HasDocument()) return;
      WorkWatch::Command running(m_work);
      run(project->Doc());
      ShowLinkStatus(2);
      ShowLinkStatus(3);
    }, id);
  }
  // Enabled with an active project, and by the project's own rules where it has them.
  const auto rule = [this](int id, const std::function<bool(Doc&)>& enabled) {
    Bind(wxEVT_UPDATE_UI, [this, enabled](wxUpdateUIEvent& e) {
      CChildFrame* project = ActiveProject();
      e.Enable(project && project->HasDocument() && (!enabled || enabled(project->Doc())));
    }, id);
  };
  rule(ID_DOWNLOAD, [](Doc& d) { return d.OnUpdateDownload(); });
  rule(ID_MODADV_WIZARD, [](Doc& d) { return d.OnUpdateModbusAdvanceWizard(); });
  rule(ID_FILE_SAVE_AS, [](Doc& d) { return d.OnUpdateFileNew(); });
  rule(ID_CHANGE_PLC_TYPE, [](Doc& d) { return d.OnUpdateChangePlcType(); });
  for (int id : {ID_UPLOAD, ID_COMM_SETTING, ID_IMPORT, ID_PROJECT_INFORMATION, ID_RETURN_TO_DEFAULT,
                 ID_MODULE_INFORMATION, ID_HISTORY_START, ID_HISTORY_STOP, ID_HISTORY_UPLOAD, ID_FILE_SAVE})
    rule(id, nullptr);
  // The move commands belong to the list views that reorder; the active
  // project's view is asked first, so what reaches the frame has no view to
  // take it (no project open, or a view that does not reorder): off, and the
  // toolbar draws the buttons greyed.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, ID_MOVE_UP, ID_MOVE_BOTTOM);
}

CChildFrame* CMainFrame::ActiveProject() const {
  return dynamic_cast<CChildFrame*>(const_cast<CMainFrame*>(this)->GetActiveChild());
}

blx::OpenProject* CMainFrame::ActiveOpenProject() const {
  CChildFrame* project = ActiveProject();
  return project && project->HasDocument() ? &project->Doc() : nullptr;
}

void CMainFrame::ShowProjectChange(const blx::OpenProject& project, const blx::WindowChange& change) {
  for (CChildFrame* frame : m_projects)
    if (frame->HasDocument() && &frame->Doc() == &project) frame->Doc().ShowWindowChange(change);
}

blx::FrameHandle CMainFrame::ActiveChildFrame() {
  CChildFrame* project = ActiveProject();
  return project ? project->Handle() : 0;
}

void CMainFrame::ActivateFrame(blx::FrameHandle frame) {
  for (CChildFrame* project : m_projects) {
    if (project->Handle() == frame && GetActiveChild() != project) project->Activate();
  }
}

void CMainFrame::OnProjectActivated(CChildFrame* project) {
  // A window whose project is still being made or read is shown once it is.
  if (!project->HasDocument() || !project->Doc().RootNode()) return;
  m_bar->ShowProjectOf(project->Handle(), project->Doc().RootNode());
  ShowLinkStatus(2);
  ShowLinkStatus(3);
}

void CMainFrame::ShowTitle(CChildFrame* project) {
  const std::string title = project->name.Title();
  project->SetTitle(wxString::FromUTF8(title));
  // A project with a file goes by the file's name in the tree as in its tab
  // (the name as the file system gives it, which no code page need hold);
  // one without a file by its project name in both.
  if (project->HasDocument()) project->Doc().SetTitle(project->name.HasFile() ? title : std::string());
}

void CMainFrame::SetDocumentName(blx::FrameHandle frame, const blx::DocumentName& name) {
  for (CChildFrame* project : m_projects) {
    if (project->Handle() != frame) continue;
    // A title without a file is a project name, in the tree's code page.
    project->name = name.HasFile() ? name
                                   : blx::DocumentName::Exchange(name.ExchangeFile(),
                                                                        m_bar->NameText(name.Title()).utf8_string());
    ShowTitle(project);
    if (name.HasFile()) NoteRecentFile(name.Path());
  }
}

bool CMainFrame::SaveProject(CChildFrame* project, bool askName) {
  if (!project || !project->HasDocument()) return false;
  // A project with a file proposes that file (its name in its folder); a new one its title.
  const std::string suggested =
      project->name.SaveProposal(m_bar->NameText(project->Doc().ProjectName()).utf8_string());
  const bool saved = project->name.Save(
      askName, [this, &suggested] { return m_dialogs.ChooseProjectFile(suggested); },
      [project](const std::string& path) { return project->Doc().OnSaveDocument(path); },
      [project] { return project->Doc().ExportProjectIni(); });
  if (!saved) return false;
  ShowTitle(project);
  NoteRecentFile(project->name.Path());
  return true;
}

void CMainFrame::CloseAfterJob() {
  m_closingAfterJob = true;
  // A close the user's answers keep open is an ordinary window again.
  if (!Close()) m_closingAfterJob = false;
}

CChildFrame* CMainFrame::AddProjectWindow() {
  auto* project = new CChildFrame(this, Services());
  project->SetMenuBar(CreateMenus(true));
  project->onClosed = [this](CChildFrame* closed) { OnProjectClosed(closed); };
  project->onActivated = [this](CChildFrame* activated) { OnProjectActivated(activated); };
  m_projects.push_back(project);
  project->Activate();
  return project;
}

CChildFrame* CMainFrame::NewProject() {
  CChildFrame* project = AddProjectWindow();
  if (!project->Doc().OnNewDocument()) {
    project->Destroy();
    OnProjectClosed(project);
    return nullptr;
  }
  // Known by the name it was made with, the running number of new projects, until it is saved.
  project->name = blx::DocumentName(m_bar->NameText(project->Doc().ProjectName()).utf8_string());
  ShowTitle(project);
  m_bar->SelectNode(project->Doc().RootNode());
  ShowLinkStatus(2);
  ShowLinkStatus(3);
  return project;
}

namespace {

// The same file under two spellings (a relative path, a link) counts once.
bool SameProjectFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const bool same = std::filesystem::equivalent(a, b, error);
  return error ? a == b : same;
}

}  // namespace

bool CMainFrame::OpenProject(const std::string& path) {
  // A project that is open already comes to the front instead of opening
  // again: two windows on one file would each save over the other's changes.
  for (CChildFrame* open : m_projects) {
    const std::string& openPath = open->name.Path();
    if (!open->HasDocument() || openPath.empty() || !SameProjectFile(openPath, path)) continue;
    open->Activate();
    NoteRecentFile(openPath);
    ShowLinkStatus(2);
    ShowLinkStatus(3);
    return true;
  }
  // Read before its window is made: a file that fails shows its error
  // without a tab of its own, and the window in front stays there.
  std::optional<blx::ProjectRecords> records = blx::ReadProjectFile(path, m_notifier);
  if (!records) return false;
  CChildFrame* project = AddProjectWindow();
  project->Doc().OpenRecords(std::move(*records));
  project->name = blx::DocumentName::Opened(path);
  NoteRecentFile(path);
  ShowTitle(project);
  m_bar->SelectNode(project->Doc().RootNode());
  ShowLinkStatus(2);
  ShowLinkStatus(3);
  return true;
}

void CMainFrame::OnProjectClosed(CChildFrame* frame) {
  // The document goes while its window still counts as open: the tool's
  // project ends the program only when it is the one project left.
  frame->ReleaseDocument();
  std::erase(m_projects, frame);
  m_bar->ForgetFrame(frame->Handle());
  // The window that comes to the front once this one has gone: its root and its link.
  CallAfter([this] {
    if (CChildFrame* active = ActiveProject()) OnProjectActivated(active);
  });
}

int CMainFrame::QueryTalvexPort() { return m_talvex.QueryTalvexPort(); }

void CMainFrame::ShowLinkStatus(int pane) {
  blx::OpenProject* project = ActiveOpenProject();
  if (!project || !GetStatusBar()) return;
  blx::ProjectParts& parts = project->Parts();
  if (pane == 2) SetStatusText(wxString::FromUTF8(blx::shell::LinkPaneText(parts.records.comm, m_linkText)), 2);
  if (pane == 3) SetStatusText(wxString::FromUTF8(blx::shell::ControllerPaneText(
        project->Family(), parts.areas.KestoModelCode(), parts.catalogue)), 3);
}

void CMainFrame::SwitchView(blx::FrameHandle frame, int nodeType) {
  for (CChildFrame* project : m_projects) {
    if (project->Handle() == frame) project->ReplaceActiveView(nodeType);
  }
}

void CMainFrame::PostQuit() {
  CallAfter([this] { Close(true); });
}

void CMainFrame::BringToFront() {
  ++m_raiseCount;
  if (IsIconized()) Iconize(false);
  Show(true);
  Raise();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // An editor, a transfer dialog or a transfer still works on a project:
  // the window manager's close is refused (one asked during a transfer has
  // been held for its end before it came here), a close that cannot be refused
  // (the session's end, Exit of a test script) waits for the work to end.
  if (Busy()) {
    if (event.CanVeto()) {
      event.Veto();
      wxBell();
    } else if (!m_closeWhenDone.IsRunning()) {
      m_closeWhenDone.Start(100);
    }
    return;
  }
  if (event.CanVeto()) {
    // The exchange file of the project in front; its export is a save of the document.
    CChildFrame* active = ActiveProject();
    blx::CBrellixDoc* doc = active && active->HasDocument() ? &active->Doc() : nullptr;
    if (doc && doc->ExchangePending()) {
      switch (m_notifier.Ask(218, blx::Notifier::Buttons::kYesNoCancel)) {
        case blx::Notifier::Answer::kYes:
          // An export that fails (its error shown) keeps the window, so the changes are not lost unseen.
          if (!doc->ExportProjectIni()) {
            event.Veto();
            return;
          }
          break;
        case blx::Notifier::Answer::kNo: doc->SetExchangePending(false); break;
        default: event.Veto(); return;
      }
    }
    for (CChildFrame* project : std::vector<CChildFrame*>(m_projects)) {
      if (!project->Close()) {
        event.Veto();
        return;
      }
    }
  }
  // The documents remove their nodes while the tree is still there.
  for (CChildFrame* project : m_projects) project->ReleaseDocument();
  event.Skip();
}

void CMainFrame::OnCloseWhenDone(wxTimerEvent&) {
  if (Busy()) return;
  m_closeWhenDone.Stop();
  // As a close of the user: the projects' questions come, and their answers
  // hold; not once the window is gone.
  Close(WindowLost());
}

void CMainFrame::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(this, m_configFolder);
  dialog.ShowModal();
}

}  // namespace blxui
