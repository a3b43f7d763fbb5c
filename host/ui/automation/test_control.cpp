/*
 * Drives the running program from a text script and reports its state as plain text.
 * StartFromEnvironment reads the script named by an environment variable and hands its lines to a
 * ScriptRunner, which runs one line per idle turn by alternating between a queued callback and a
 * one-shot idle handler. Each line splits into a command word and an argument string; built-in
 * commands are tried first, then the table filled through AddCommand. Everything runs on the
 * application's event loop.
 */
#include "host/ui/automation/test_control.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/ui/wx_host_services.h"
#include "host/ui/configure_dialog.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/quorvin_app.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

// Root has no name of its own, so its items dump with nothing before the slash, as in
// "tree=/text".
std::string GroupName(TreeGroup group) {
  switch (group) {
    case TreeGroup::Ethernet: return "Ethernet";
    case TreeGroup::CommunicationCard: return "Communication Card";
    case TreeGroup::Blx: return "BLX";
    case TreeGroup::Root: break;
  }
  return "";
}

std::string DumpState(CMainFrame& frame) {
  std::ostringstream out;
  for (const OpenModule& m : wxGetApp().OpenModules().Modules()) {
    out << "open=" << m.library << "," << m.code << "\n";
  }
  // In display order: the three groups, then the root's own items.
  for (TreeGroup group : {TreeGroup::Ethernet, TreeGroup::CommunicationCard, TreeGroup::Blx,
                          TreeGroup::Root}) {
    for (const TreeModuleItem& item : frame.DeviceTree()->Model().ItemsIn(group)) {
      out << "tree=" << GroupName(group) << "/" << item.text << "\n";
    }
  }
  for (wxAuiMDIChildFrame* child : frame.ModuleFrames()) {
    out << "tab=" << child->GetTitle().utf8_string() << "\n";
  }
  if (wxAuiMDIChildFrame* active = frame.GetActiveChild()) {
    out << "active=" << active->GetTitle().utf8_string() << "\n";
  }
  wxListCtrl* list = frame.Output()->List();
  for (int row = 0; row < list->GetItemCount(); ++row) {
    out << "output=" << list->GetItemText(row, 0).utf8_string() << "|"
        << list->GetItemText(row, 1).utf8_string() << "\n";
  }
  // Status bar fields count from 0, so these are the second and third panes.
  out << "status1=" << frame.GetStatusBar()->GetStatusText(1).utf8_string() << "\n";
  out << "status2=" << frame.GetStatusBar()->GetStatusText(2).utf8_string() << "\n";
  out << "toolstart=" << (frame.IsToolStart() ? 1 : 0) << "\n";
  out << "raised=" << frame.RaiseCount() << "\n";
  out << "documents=" << wxGetApp().CountOpenDocuments() << "\n";
  return out.str();
}

// A function-local static is built on first use, so commands can be registered before any other
// setup here has run.
std::map<std::string, TestControl::Command>& ExtraCommands() {
  static std::map<std::string, TestControl::Command> commands;
  return commands;
}

// Queued callbacks and the idle binding hold a raw this, so the runner must outlive them.
class ScriptRunner {
 public:
  explicit ScriptRunner(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

  void RunNext() {
    if (m_next >= m_lines.size()) return;
    const std::string line = m_lines[m_next];
    // While the file is absent m_next stays put, so the same line is tested again on a later idle
    // turn, with the 20 ms sleep keeping the loop from spinning. There is no timeout.
    if (line.rfind("waitfor ", 0) == 0 && !platform::FileExists(line.substr(8))) {
      wxGetApp().CallAfter([this] { wxMilliSleep(20); ScheduleNext(); });
      return;
    }
    ++m_next;
    Run(line);
    // Queued notices (closing frames, output) are handled before the next
    // line runs: the next line waits for the following idle turn.
    wxGetApp().CallAfter([this] { ScheduleNext(); });
  }

  void ScheduleNext() {
    wxGetApp().Bind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
    // Idle events normally follow other events; without this wake-up the script could stall in a
    // quiet program.
    wxWakeUpIdle();
  }

 private:
  void OnIdle(wxIdleEvent& event) {
    // Unbinding first makes the handler one-shot, so a command that runs its own event loop cannot
    // re-enter here and start another line.
    wxGetApp().Unbind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
    event.Skip();
    RunNext();
  }

  void Run(const std::string& line) {
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    // With no blank, find gives npos and the whole line is the command. "open 12" gives "open" and
    // "12"; "new" gives an empty rest.
    std::string command = line.substr(0, line.find(' '));
    std::string rest = line.size() > command.size() ? line.substr(command.size() + 1) : "";
    if (command == "open") {
      wxGetApp().OpenModuleByCode(rest);
    } else if (command == "configure") {
      std::vector<std::string> names;
      std::istringstream words(rest);
      for (std::string name; words >> name;) names.push_back(name);
      // The answer must be in place first, because ProcessWindowEvent handles the menu event
      // before it returns.
      CConfigureDlg::AnswerNextWith(names);
      wxCommandEvent configure(wxEVT_MENU, ID_TREE_CONFIGURE);
      frame->ProcessWindowEvent(configure);
    } else if (command == "activate" || command == "close") {
      for (wxAuiMDIChildFrame* child : frame->ModuleFrames()) {
        if (child->GetTitle().utf8_string() != rest) continue;
        if (command == "activate") frame->ActivateModuleWindow(child);
        else child->Close();
        // Only the first window with a matching title is acted on.
        break;
      }
    } else if (command == "state-roundtrip") {
      for (wxDocument* doc : wxGetApp().GetOpenDocuments()) {
        if (doc->GetTitle().utf8_string() != rest) continue;
        // Nothing is loaded when the store yields no bytes.
        if (auto bytes = frame->StoreModuleState(doc)) frame->LoadModuleState(doc, *bytes);
      }
    } else if (command == "new") {
      frame->NewProject();
    } else if (command == "output") {
      qrv::WxHostServices().AppendOutput(rest);
    } else if (command == "dump") {
      std::string text = DumpState(*frame);
      platform::WriteFileAtomic(rest, text.data(), text.size());
    } else if (command == "screenshot") {
      frame->Update();
      wxYield();
      const char* argv[] = {"import", "-window", "root", rest.c_str(), nullptr};
      // Waits for the child process to end, so the next line runs after the capture attempt.
      wxExecute(argv, wxEXEC_SYNC);
    } else if (command == "quit") {
      // The true argument forces the close, so a close handler cannot veto it.
      frame->Close(true);
    } else if (auto it = ExtraCommands().find(command); it != ExtraCommands().end()) {
      it->second(*frame, rest);
    }
  }

  std::vector<std::string> m_lines;
  std::size_t m_next = 0;
};

}  // namespace

void TestControl::AddCommand(const std::string& name, Command command) {
  ExtraCommands()[name] = std::move(command);
}

void TestControl::StartFromEnvironment() {
  const char* path = std::getenv("QRV_TEST_SCRIPT");
  if (!path || !*path) return;
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    // Drops the carriage return of CRLF files, which would otherwise end up in the last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  // Static storage keeps the runner alive after this function returns, while its callbacks are
  // still pending.
  static std::unique_ptr<ScriptRunner> runner;
  runner = std::make_unique<ScriptRunner>(std::move(lines));
  runner->ScheduleNext();
}

}  // namespace qrv::host
