#include "common/ui/script_hook.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "common/ui/window_picture.h"
#include "platform/file_util.h"

namespace qrv {
namespace {

std::map<std::string, ScriptHook::Command>& Commands() {
  static std::map<std::string, ScriptHook::Command> commands;
  return commands;
}

class ScriptRunner {
 public:
  explicit ScriptRunner(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

  void ScheduleNext() {
    wxTheApp->Bind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
    wxWakeUpIdle();
  }

 private:
  void OnIdle(wxIdleEvent& event) {
    wxTheApp->Unbind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
    event.Skip();
    RunNext();
  }

  void RunNext() {
    if (m_next >= m_lines.size()) return;
    const std::string line = m_lines[m_next];
    if (line.rfind("waitfor ", 0) == 0 && !platform::FileExists(line.substr(8))) {
      wxTheApp->CallAfter([this] { wxMilliSleep(20); ScheduleNext(); });
      return;
    }
    ++m_next;
    std::string command = line.substr(0, line.find(' '));
    std::string rest = line.size() > command.size() ? line.substr(command.size() + 1) : "";
    if (command == "screenshot") {
      ScriptHook::Screenshot(rest);
    } else if (auto it = Commands().find(command); it != Commands().end()) {
      it->second(rest);
    } else if (command != "waitfor") {
      std::fprintf(stderr, "test script: unknown command %s\n", command.c_str());
    }
    // Queued events (closing windows, menus) are handled before the next
    // line runs: the next line waits for the following idle turn.
    wxTheApp->CallAfter([this] { ScheduleNext(); });
  }

  std::vector<std::string> m_lines;
  std::size_t m_next = 0;
};

}  // namespace

void ScriptHook::Add(const std::string& name, Command command) { Commands()[name] = std::move(command); }

void ScriptHook::Screenshot(const std::string& path) {
  if (wxWindow* top = wxTheApp->GetTopWindow()) SaveWindowPicture(*top, path);
}

bool ScriptHook::StartFromEnvironment() {
  const char* path = std::getenv("QRV_TEST_SCRIPT");
  if (!path || !*path) return false;
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  static std::unique_ptr<ScriptRunner> runner;
  runner = std::make_unique<ScriptRunner>(std::move(lines));
  runner->ScheduleNext();
  return true;
}

}  // namespace qrv
