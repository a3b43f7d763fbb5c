/*
 * Connects the File menu, its recent-file entries and the test-script commands to one shared
 * ProjectFlow. A command passes through RunProjectCommand, which refuses it while module work is
 * on the stack, makes the main window the owner of boxes, runs the flow and then rebuilds the
 * recent-file menu. The flow reaches the open documents through WxProjectHost and the user through
 * WxProjectPrompts, which uses up queued script answers before it opens a dialog. The stored
 * recent files must be loaded by StartProjectCommands before the menu can show them.
 */
#include "host/ui/project_commands.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>

#include "common/core/app/scripted_choosers.h"
#include "common/ui/box_owner.h"
#include "common/ui/named_box_owner.h"
#include "host/core/host_paths.h"
#include "host/core/host_strings.h"
#include "host/core/project_flow.h"
#include "host/core/project_session.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"
#include "host/ui/quorvin_app.h"
#include "host/ui/test_control.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

// A variable that is set but empty counts as no script. This decides how notices are shown; the
// queued answers below are used whenever there are some, whatever this returns.
bool ScriptedRun() {
  const char* script = std::getenv("QRV_TEST_SCRIPT");
  return script && *script;
}

// What a test script answers in place of the user.
struct ScriptedAnswers {
  // Answers are taken from the front, one for each question, so a script queues them in the order
  // the questions will come. Once a queue is empty, the next question opens the real dialog.
  std::deque<SaveAnswer> saveChanges;
  std::deque<std::string> savePaths;  // "" cancels the dialog
  std::deque<std::string> openPaths;
  std::vector<std::string> notices;
  std::vector<std::string> offeredNames;  // what each Save dialog started with
};

// One instance for the process, built at the first call: the test commands fill it, and the
// prompts and ShowHostNotice read or extend it.
ScriptedAnswers& Scripted() {
  static ScriptedAnswers answers;
  return answers;
}

wxString AppName() { return wxString::FromUTF8(HostString(IDS_APP_NAME)); }

class WxProjectHost : public ProjectHost {
 public:
  // Also takes the snapshot that the indexes of SendModuleCommand refer to, so it has to run
  // before commands are sent and again when the set of documents has changed.
  std::vector<std::string> OpenDocumentTitles() override {
    m_documents = wxGetApp().GetOpenDocuments();
    std::vector<std::string> titles;
    for (wxDocument* doc : m_documents) titles.push_back(doc->GetTitle().utf8_string());
    return titles;
  }
  // The index counts in the snapshot of the last OpenDocumentTitles call, not in the present list.
  // With no snapshot taken, it is empty and every index is ignored.
  void SendModuleCommand(std::size_t index, int command) override {
    // A command may close documents; a closed one is not addressed again.
    if (index >= m_documents.size() || !wxGetApp().IsOpenDocument(m_documents[index])) return;
    CMainFrame::SendModuleCommand(m_documents[index], command);
  }
  const OpenModuleList& OpenModules() override { return wxGetApp().OpenModules(); }
  void ClearOpenModules() override { wxGetApp().OpenModules().Clear(); }
  std::string ModuleNameByCode(const std::string& code) override {
    return wxGetApp().GetModuleNameByCode(code);
  }
  bool OpenModuleByCode(const std::string& code) override {
    return wxGetApp().OpenModuleByCode(code);
  }
  void CloseAllDocuments() override {
    if (CMainFrame* frame = MainFrame()) frame->NewProject();
  }

 private:
  std::vector<wxDocument*> m_documents;
};

// The queue must not be empty, since front() has no check of its own; both callers test first. An
// empty entry is used up too and stands for Cancel: with "" and then "a.qrv" queued, the first
// call returns nothing and the second returns "a.qrv".
std::optional<std::string> Take(std::deque<std::string>& queue) {
  std::string value = queue.front();
  queue.pop_front();
  if (value.empty()) return std::nullopt;
  return value;
}

class WxProjectPrompts : public ProjectPrompts {
 public:
  explicit WxProjectPrompts(const RecentProjects& recent) : m_recent(recent) {}
  SaveAnswer AskSaveChanges() override {
    auto& scripted = Scripted().saveChanges;
    if (!scripted.empty()) {
      const SaveAnswer answer = scripted.front();
      scripted.pop_front();
      return answer;
    }
    const int reply = qrv::ShowMessageBox(HostString(IDS_SAVE_CHANGES), AppName().utf8_string(),
                                          wxYES_NO | wxCANCEL | wxICON_QUESTION, MainFrame());
    // Anything but Yes or No, such as closing the box, counts as Cancel.
    return reply == wxYES ? SaveAnswer::Yes : reply == wxNO ? SaveAnswer::No : SaveAnswer::Cancel;
  }

  std::optional<std::string> ChooseSavePath(const std::string& offeredName) override {
    // Recorded before the scripted answer is looked up, so the dump lists the name in scripted and
    // real dialogs alike.
    Scripted().offeredNames.push_back(offeredName);
    // A scripted path is returned exactly as queued: it skips both CompleteSavePath and the
    // question about replacing a file.
    if (!Scripted().savePaths.empty()) return Take(Scripted().savePaths);
    for (;;) {
      wxFileDialog dialog(qrv::OwnerFor(MainFrame()), "Save As", "", wxString::FromUTF8(offeredName), kFilter,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
      if (dialog.ShowModal() != wxID_OK) return std::nullopt;
      const SaveTarget target = CompleteSavePath(dialog.GetPath().utf8_string());
      // The dialog asked about the name as typed; an existing file behind
      // the completed name is asked about here, or it would be replaced
      // without a word.
      if (target.extensionAdded && platform::FileExists(target.path) &&
          qrv::ShowMessageBox(target.path + " already exists.\nDo you want to replace it?", "Confirm Save As",
                              wxYES_NO | wxICON_WARNING, MainFrame()) != wxYES) {
        // Refusing the replacement opens the dialog again with the name first offered, not the one
        // just typed. The loop ends with a cancelled dialog or an accepted path.
        continue;
      }
      return target.path;
    }
  }

  std::optional<std::string> ChooseOpenPath() override {
    if (!Scripted().openPaths.empty()) return Take(Scripted().openPaths);
    // Worked out from the recent files at each call, so the starting folder follows the list as it
    // changes.
    const std::string folder = ProjectOpenFolder(m_recent.Paths());
    wxFileDialog dialog(qrv::OwnerFor(MainFrame()), "Open", wxString::FromUTF8(folder), "", kFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetPath().utf8_string();
  }

  void ShowProjectInvalid() override {
    ShowHostNotice(MainFrame(), HostString(IDS_PROJECT_INVALID), wxOK | wxICON_EXCLAMATION);
  }
  void ShowFileError(const std::string& text) override {
    ShowHostNotice(MainFrame(), text, wxOK | wxICON_ERROR);
  }

 private:
  static constexpr const char* kFilter = "Quorvin Project File (*.qrv)|*.qrv";
  // A reference, not a copy: the list has to outlive this object, and changes to it are seen here
  // at once.
  const RecentProjects& m_recent;
};

// The order of the members matters. They are built from top to bottom and destroyed in reverse, so
// prompts finds recent already there, and flow comes last because it is given the other three.
struct ProjectCommands {
  WxProjectHost host;
  RecentProjects recent;
  WxProjectPrompts prompts{recent};
  ProjectFlow flow{host, prompts, recent};
};

// Built at the first call and kept until the process exits, so the references handed out by
// Projects and ProjectDocuments stay valid while the program runs.
ProjectCommands& Commands() {
  static ProjectCommands commands;
  return commands;
}

// The File menu shows the stored list, most recent first.
void ShowRecentFiles() {
  CMainFrame* frame = MainFrame();
  wxFileHistory* history = frame ? frame->GetDocumentManager()->GetFileHistory() : nullptr;
  if (!history) return;
  while (history->GetCount() > 0) history->RemoveFileFromHistory(0);
  const auto& paths = Commands().recent.Paths();
  // AddFileToHistory puts each file at the top, so the list is walked from its oldest entry: for
  // A, B, C with A the newest, C, B and A are added in turn and the menu reads A, B, C.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    history->AddFileToHistory(wxString::FromUTF8(*it));
  }
}

// Every project command may change the recent files. While it runs, the
// main window owns every box: the modules' boxes of a project's state come
// while their windows open, when the active window may be any of them.
template <typename Action>
void RunProjectCommand(Action action) {
  // An open replaces the module windows, and a module's work under a
  // progress window or a sheet runs in one of them: the command is not
  // taken then, as the windows that work disables would not take it.
  if (CMainFrame* frame = MainFrame(); frame && frame->ModuleWorkOnStack()) return;
  // Lives until this function returns, so it covers each box the action opens.
  const qrv::NamedBoxOwner owner(MainFrame());
  action(Commands().flow);
  ShowRecentFiles();
}

// The match is exact and case-sensitive: "Yes" or a misspelt word becomes Cancel.
SaveAnswer ParseAnswer(const std::string& text) {
  return text == "yes" ? SaveAnswer::Yes : text == "no" ? SaveAnswer::No : SaveAnswer::Cancel;
}

// Each entry ends with a newline, the last one included; with no entries the text written is
// empty.
void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  platform::WriteFileAtomic(path, text.data(), text.size());
}

}  // namespace

void AddProjectTestCommands() {
  TestControl::AddCommand("project-answer", [](CMainFrame&, const std::string& rest) {
    Scripted().saveChanges.push_back(ParseAnswer(rest));
  });
  TestControl::AddCommand("project-save-path", [](CMainFrame&, const std::string& rest) {
    Scripted().savePaths.push_back(rest);
  });
  TestControl::AddCommand("project-open-path", [](CMainFrame&, const std::string& rest) {
    Scripted().openPaths.push_back(rest);
  });
  // Takes the same route as a click on a recent file, including the refusal while module work is
  // on the stack.
  TestControl::AddCommand("project-shell-open", [](CMainFrame&, const std::string& rest) {
    RunProjectCommand([&](ProjectFlow& flow) { flow.OpenProjectFromShell(rest); });
  });
  // chooser-answer <path>: the next file chooser of the program or a module
  // takes this path ("" cancels it).
  TestControl::AddCommand("chooser-answer", [](CMainFrame&, const std::string& rest) {
    qrv::QueueChooserAnswer(rest);
  });
  // The number is a menu command id, sent through the frame's own event handling as a menu click
  // would be. Text that is not a number becomes 0.
  TestControl::AddCommand("command", [](CMainFrame& frame, const std::string& rest) {
    wxCommandEvent command(wxEVT_MENU, std::atoi(rest.c_str()));
    frame.ProcessWindowEvent(command);
  });
  // The position counts from 0, so "0" opens the first entry of the menu.
  TestControl::AddCommand("recent-open", [](CMainFrame& frame, const std::string& rest) {
    wxCommandEvent command(wxEVT_MENU, wxID_FILE1 + std::atoi(rest.c_str()));
    frame.ProcessWindowEvent(command);
  });
  // Reads the entries back from the menu's history rather than from the stored list, so a script
  // can check what ShowRecentFiles put there.
  TestControl::AddCommand("recent-dump", [](CMainFrame& frame, const std::string& rest) {
    std::vector<std::string> lines;
    wxFileHistory* history = frame.GetDocumentManager()->GetFileHistory();
    for (size_t i = 0; history && i < history->GetCount(); ++i) {
      lines.push_back(history->GetHistoryFile(i).utf8_string());
    }
    WriteLines(rest, lines);
  });
  TestControl::AddCommand("notices-dump", [](CMainFrame&, const std::string& rest) {
    WriteLines(rest, Scripted().notices);
  });
  TestControl::AddCommand("save-names-dump", [](CMainFrame&, const std::string& rest) {
    WriteLines(rest, Scripted().offeredNames);
  });
}

// Each hook goes through RunProjectCommand; a new project command should do the same, or it loses
// the check for module work and leaves the menu stale.
void AddProjectHooks(MainFrameHooks& hooks) {
  hooks.fileOpen = [](CMainFrame&) { RunProjectCommand([](ProjectFlow& f) { f.OnFileOpen(); }); };
  hooks.frameworkOpen = [](CMainFrame&) {
    RunProjectCommand([](ProjectFlow& f) { f.OnFrameworkOpen(); });
  };
  hooks.fileSave = [](CMainFrame&) { RunProjectCommand([](ProjectFlow& f) { f.SaveProject(); }); };
  // Save As runs the same SaveProject action as Save. This copies the hook's present value, so it
  // has to come after the assignment of fileSave.
  hooks.fileSaveAs = hooks.fileSave;
}

// Calls made directly on this reference bypass RunProjectCommand: no check for module work, no box
// owner and no menu refresh.
ProjectFlow& Projects() { return Commands().flow; }

// The same object the flow works with, so calling OpenDocumentTitles on it also replaces the
// snapshot behind the flow's indexes.
ProjectHost& ProjectDocuments() { return Commands().host; }

// In a scripted run just the text is kept, without style or parent, for notices-dump to write out.
void ShowHostNotice(wxWindow* parent, const std::string& text, long style) {
  if (ScriptedRun()) {
    Scripted().notices.push_back(text);
    return;
  }
  qrv::ShowMessageBox(text, AppName().utf8_string(), style, parent);
}

void StartProjectCommands(CMainFrame& frame) {
  Commands().recent.Load();
  ShowRecentFiles();
  // The recent-file entries open projects; the document manager would look
  // for a document template instead.
  frame.GetDocumentManager()->Bind(wxEVT_MENU, [](wxCommandEvent& event) {
    wxFileHistory* history = MainFrame()->GetDocumentManager()->GetFileHistory();
    // Ids count up from wxID_FILE1, so wxID_FILE1 + 2 gives index 2, the third entry. The nine
    // bound ids can outnumber the entries, hence the test against the count.
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (!history || index >= history->GetCount()) return;
    // A copy of its own is needed, because the history is emptied and refilled once the command
    // has run.
    const std::string path = history->GetHistoryFile(index).utf8_string();
    RunProjectCommand([&](ProjectFlow& flow) { flow.OpenProjectFromShell(path); });
  }, wxID_FILE1, wxID_FILE9);
}

}  // namespace qrv::host
