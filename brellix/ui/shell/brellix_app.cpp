#include "brellix/ui/shell/brellix_app.h"

#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "brellix/core/brellix_doc.h"
#include "brellix/ui/editors/editor_dialogs.h"
#include "brellix/ui/language.h"
#include "brellix/ui/menu_item_id.h"
#include "brellix/ui/shell/child_frame.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/shell/wx_services.h"
#include "common/ui/box_owner.h"
#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_guard.h"
#include "common/ui/main_window_show.h"
#include "common/ui/script_hook.h"
#include "common/core/text/device_text.h"
#include "common/ui/toolkit_asserts.h"
#include "platform/file_util.h"
#include "platform/paths.h"

wxIMPLEMENT_APP_NO_MAIN(blxui::CBrellixApp);

namespace blxui {
namespace {

constexpr int kMaxInstances = 32;
constexpr int kParameterErrorExit = 2;

unsigned CodePageOf(int language) {
  switch (language) {
    case blx::shell::kLangTraditionalChinese: return 950;
    case blx::shell::kLangSimplifiedChinese: return 936;
    default: return 1252;
  }
}

}  // namespace

int& EarlyExitCode() {
  static int code = -1;
  return code;
}

std::function<void(blx::CBrellixDoc&, const std::string&)>& CBrellixApp::RunBatch() {
  static std::function<void(blx::CBrellixDoc&, const std::string&)> job =
      [](blx::CBrellixDoc& doc, const std::string& text) { doc.RunBatch(text); };
  return job;
}

bool CBrellixApp::CheckInstanceLimit() {
  m_guard = std::make_unique<qrv::InstanceGuard>("Brellix", kMaxInstances);
  if (m_guard->Acquire()) return true;
  m_guard->RaiseAnother();
  EarlyExitCode() = 0;  // ends silently
  return false;
}

int CBrellixApp::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MENU || type == wxEVT_UPDATE_UI) event.SetId(CommandOfMenuItem(event.GetId()));
  return Event_Skip;
}

bool CBrellixApp::OnInit() {
  // Before the first window: one destroyed by another X client leaves no
  // error that ends the process, and its widgets stay for the code using them.
  qrv::InstallGoneWindowErrorFilter();
  qrv::GuardTopLevelWindows();
  if (!CheckInstanceLimit()) return false;

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
  m_args = blx::shell::JoinArguments(args);
  const std::string programFolder = platform::ProgramFolder();
  const std::string configFolder = platform::WritableProgramSubfolder("Config");
  if (m_args.parameterError) {
    if (NonInteractive()) std::fprintf(stderr, "%s\n", blx::shell::kParameterErrorText);
    else qrv::ShowMessageBox(blx::shell::kParameterErrorText, "Brellix", wxOK | wxICON_EXCLAMATION);
    EarlyExitCode() = kParameterErrorExit;
    return false;
  }
  SetAppName("Brellix");
  m_catalogue = blx::shell::TextCatalogue(blx::shell::ChooseUiTextFile(programFolder, m_args.language));
  LoadShellBundle(platform::ProgramPath(), m_args.language);

  // Typed project and device texts are bytes in the language's code page.
  qrv::SetDeviceCodePage(CodePageOf(m_args.language));
  qrv::RaiseModalDialogsWhenShown();
  auto* frame = new CMainFrame(m_catalogue, CodePageOf(m_args.language), programFolder, configFolder);
  SetTopWindow(frame);
  qrv::ShowMainWindow(*frame);
  m_guard->Listen([this] {
    CallAfter([] {
      if (CMainFrame* main = GetMainFrame()) main->BringToFront();
    });
  });
  InstallEditorDialogs(frame, [frame]() -> blx::ProjectParts* {
    CChildFrame* child = frame->ActiveProject();
    return child != nullptr && child->HasDocument() ? &child->Doc().Parts() : nullptr;
  });
  // The job runs in the main loop (its progress window and links need it).
  // The test script starts after it, so no script line runs inside the job,
  // unless the script names the job's turn with the line "job" (the script
  // waits until the job returns) or "postjob" (run from the event loop, so
  // the following lines may step through the job's modal dialogs): the
  // lines before it prepare the job, e.g. with answers.
  const bool jobByScript = ScriptNamesTheJob();
  qrv::ScriptHook::Add("job", [this, frame](const std::string&) { RunToolStartOnce(*frame); });
  // "postjob <file>" writes the file when the job has returned, for a later "waitfor".
  qrv::ScriptHook::Add("postjob", [this, frame](const std::string& done) {
    frame->CallAfter([this, frame, done] {
      RunToolStartOnce(*frame);
      if (!done.empty()) platform::WriteFileAtomic(done, "done\n", 5);
    });
  });
  // Once the window is up: a box of the job (a damaged project, a file
  // error) is then owned by a window the window manager has taken, which
  // keeps it above, and it runs its loop from a timer, not from an idle call.
  frame->WhenUp([this, frame, jobByScript] {
    if (!jobByScript) RunToolStartOnce(*frame);
    qrv::ScriptHook::StartFromEnvironment("BrellixAutomation", ScriptVariable());
  });
  return true;
}

const char* CBrellixApp::ScriptVariable() {
  const char* own = std::getenv("QRV_BRELLIX_TEST_SCRIPT");
  return own && *own ? "QRV_BRELLIX_TEST_SCRIPT" : "QRV_TEST_SCRIPT";
}

bool CBrellixApp::ScriptNamesTheJob() {
  const char* path = std::getenv(ScriptVariable());
  if (!path || !*path) return false;
  std::ifstream script(path);
  for (std::string line; std::getline(script, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "job" || line == "postjob" || line.rfind("postjob ", 0) == 0) return true;
  }
  return false;
}

void CBrellixApp::RunToolStartOnce(CMainFrame& frame) {
  if (m_jobStarted) return;
  m_jobStarted = true;
  if (m_args.fields.size() >= 4) RunToolStart(frame);
}

void CBrellixApp::RunToolStart(CMainFrame& frame) {
  if (m_args.newProject) {
    CChildFrame* project = frame.NewProject();
    if (!project) {
      EarlyExitCode() = 1;
      frame.Destroy();
      return;
    }
    if (m_args.toolModeLock) {
      frame.toolModeLock = true;
      project->Doc().SetToolMode(true);
    }
    if (RunBatch()) RunBatch()(project->Doc(), m_args.text);
    frame.ShowLinkStatus(2);
    frame.ShowLinkStatus(3);
  }
  if (m_args.closeAfterJob) frame.CallAfter([&frame] { frame.CloseAfterJob(); });
}

int CBrellixApp::OnExit() {
  m_guard.reset();
  return wxApp::OnExit();
}

std::string CBrellixApp::GetLangString(int kind, int id, const std::string& arg1, const std::string& arg2) {
  if (kind == 1) return m_catalogue.UiText(id, arg1, arg2);
  if (kind != 2) return {};
  if (CMainFrame* frame = GetMainFrame()) frame->Notifier().Message(id, arg1, arg2);
  return m_catalogue.RawMessage(id);
}

}  // namespace blxui

int main(int argc, char** argv) {
  // Before wx starts: an assertion of its start-up is reported the same way.
  qrv::ui::ReportAssertsOnStderr();
  int result = wxEntry(argc, argv);
  // A start that ended early (instance limit: 0, parameter error: 2, no
  // project for the job: 1) reports its own code, not wx's generic failure.
  return blxui::EarlyExitCode() >= 0 ? blxui::EarlyExitCode() : result;
}
