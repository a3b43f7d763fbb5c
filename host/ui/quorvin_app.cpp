#include "host/ui/quorvin_app.h"

#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>

#include "comm/library_binding.h"
#include "common/core/app/unattended_run.h"
#include "common/ui/box_owner.h"
#include "common/ui/frame_menu.h"
#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/main_window_show.h"
#include "common/ui/toolkit_asserts.h"
#include "host/core/host_paths.h"
#include "host/core/startup.h"
#include "host/core/language.h"
#include "host/ui/host_document.h"
#include "host/ui/language_menu.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"
#include "host/ui/project_commands.h"
#include "host/ui/test_control.h"
#include "platform/paths.h"

wxIMPLEMENT_APP_NO_MAIN(qrv::host::CQuorvinApp);

namespace qrv::host {
namespace {

// The process exit code when start-up ends before the message loop.
int g_startFailureCode = 0;
bool g_startEndedEarly = false;

}  // namespace

bool StartEndedEarly() { return g_startEndedEarly; }
int StartFailureCode() { return g_startFailureCode; }

void CQuorvinApp::ShowFatal(const std::string& text) {
  if (UnattendedRun()) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  qrv::ShowMessageBox(text, "Quorvin", wxOK | wxICON_ERROR);
}

namespace {

// The document manager whose recent files stand before Exit in the menus.
class CQuorvinDocManager : public wxDocManager {
 public:
  // Initialize() runs later: in the base constructor it would make wx's own list.
  CQuorvinDocManager() : wxDocManager(0, false) {}
  wxFileHistory* OnCreateFileHistory() override { return new qrv::RecentFileHistory; }
};

}  // namespace

bool CQuorvinApp::OnInit() {
  // Before the first window: one destroyed by another X client leaves no
  // error that ends the process, and its widgets stay for the code using them.
  qrv::InstallGoneWindowErrorFilter();
  qrv::GuardTopLevelWindows();
  if (!CheckInstanceLimit()) return false;

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
  m_toolStart = ParseToolStart(args);

  if (!m_toolStart) {
    ShowSplash();
  } else {
    HoldLanguageForThisRun(m_toolStart->languageId);
  }
  m_languageId = ProfileLanguageId();
  HostLanguage().LoadBestLanguage();

  m_docManager = new CQuorvinDocManager;
  m_docManager->Initialize();
  m_docManager->SetMaxDocsOpen(10000);
  new CQuorvinDocTemplate(m_docManager);  // template number 1; the manager owns it
  RegisterModuleTemplates();

  std::string fatal;
  auto zentlink = comm::BindZentlink(comm::ZentlinkBinding::Host, &fatal);
  if (!zentlink) {
    ShowFatal(fatal);
    g_startFailureCode = comm::kBindingFailedExitCode;
    g_startEndedEarly = true;
    return false;
  }

  qrv::RaiseModalDialogsWhenShown();
  auto* frame = new CMainFrame(m_docManager, *zentlink);
  SetTopWindow(frame);
  qrv::ShowMainWindow(*frame);
  Bind(wxEVT_THREAD, &CQuorvinApp::OnHostMessage, this);
  // The session ends: the main window closes and nothing can refuse it.
  Bind(wxEVT_END_SESSION, [](wxCloseEvent&) {
    if (CMainFrame* main = MainFrame()) main->Close(true);
  });
  m_guard->Listen([this] {
    CallAfter([] {
      if (CMainFrame* main = MainFrame()) main->BringToFront();
    });
  });

  if (m_toolStart) ApplyToolStart(*frame);
  StartProjectCommands(*frame);
  AddProjectTestCommands();
  TestControl::StartFromEnvironment();
  return true;
}

bool CQuorvinApp::CheckInstanceLimit() {
  m_guard = std::make_unique<InstanceGuard>(kInstanceName, kMaxInstances);
  if (m_guard->Acquire()) {
    if (!m_guard->Problem().empty()) std::fprintf(stderr, "Quorvin: %s\n", m_guard->Problem().c_str());
    return true;
  }
  m_guard->RaiseAnother();
  g_startEndedEarly = true;
  return false;
}

void CQuorvinApp::ShowSplash() {
  if (UnattendedRun()) return;  // tests skip the two seconds
  wxBitmap picture(360, 200);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxColour(32, 64, 128)));
    dc.Clear();
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFontInfo(28).Bold());
    dc.DrawText("Quorvin", 100, 80);
  }
  new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 1000, nullptr,
                     wxID_ANY);
  wxYield();
  wxMilliSleep(1000);
}

void CQuorvinApp::RegisterModuleTemplates() {
  m_libraries.Scan(platform::ProgramFolder());
  for (const auto& library : m_libraries.All()) {
    auto* made = static_cast<wxDocTemplate*>(library->Entry()());
    if (!made) continue;  // opens nothing, and shifts no other module
    if (!m_docManager->GetTemplates().Member(made)) m_docManager->AssociateTemplate(made);
    m_moduleTemplates[library.get()] = made;
  }
}

void CQuorvinApp::ApplyToolStart(CMainFrame& frame) {
  frame.SetToolStart(true);
  ToolStartLink link = LinkFromToolStart(*m_toolStart);
  if (link.commType) m_toolStartLinkType = *link.commType;
  // The link fields apply to this run only; QRV.ini keeps the user's settings.
  if (FrameHooks().applyToolStartLink) FrameHooks().applyToolStartLink(frame, link);
  OpenModuleByCode(ModuleCodeForProduct(m_toolStart->productId));
  if (!frame.WindowLost()) frame.NotifyModulesAfterSearch();
}

int CQuorvinApp::CurrentLinkType() {
  CMainFrame* frame = MainFrame();
  if (frame && FrameHooks().linkType) return FrameHooks().linkType(*frame);
  return m_toolStartLinkType;
}

void CQuorvinApp::OnHostMessage(wxThreadEvent& event) {
  if (CMainFrame* frame = MainFrame()) frame->HandleHostMessage(event.GetId(), event.GetString());
}

int CQuorvinApp::OnExit() {
  // Templates run module code, so they go before the libraries.
  m_moduleTemplates.clear();
  delete m_docManager;
  m_docManager = nullptr;
  m_libraries.UnloadAll();
  m_guard.reset();
  return wxApp::OnExit();
}

}  // namespace qrv::host

int main(int argc, char** argv) {
  // Before wx starts: an assertion of its start-up is reported the same way.
  qrv::ui::ReportAssertsOnStderr();
  int result = wxEntry(argc, argv);
  // A start that ended early (instance limit: 0; a fatal binding failure:
  // non-zero) reports its own code instead of wx's generic failure.
  return qrv::host::StartEndedEarly() ? qrv::host::StartFailureCode() : result;
}
