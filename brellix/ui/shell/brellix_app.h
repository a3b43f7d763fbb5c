// CBrellixApp: start-up in the documented order (instance limit, command
// line, language and catalogue, main frame, a tool-mode job) and the
// catalogue lookups of every part of the program.
#pragma once

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/shell/catalogue.h"
#include "brellix/core/shell/start_args.h"
#include "common/core/app/instance_guard.h"

namespace blxui {

class CMainFrame;

class CBrellixApp : public wxApp {
 public:
  bool OnInit() override;
  // Menu items' events carry their documented command id from here on.
  int FilterEvent(wxEvent& event) override;
  int OnExit() override;

  // Kind 1: the UI text; kind 2: shows the message, returns its unformatted
  // text; any other kind: empty, nothing shown.
  std::string GetLangString(int kind, int id, const std::string& arg1 = {}, const std::string& arg2 = {});
  const blx::shell::TextCatalogue& Catalogue() const { return m_catalogue; }
  const blx::shell::StartArgs& Args() const { return m_args; }
  int Language() const { return m_args.language; }

  // The tool-mode job on the new project; the batch code sets it.
  static std::function<void(blx::CBrellixDoc&, const std::string& argumentText)>& RunBatch();

 private:
  bool CheckInstanceLimit();
  void RunToolStart(CMainFrame& frame);
  void RunToolStartOnce(CMainFrame& frame);
  // The test script has the line "job" or "postjob" (see OnInit).
  static bool ScriptNamesTheJob();
  // Brellix's own script variable QRV_BRELLIX_TEST_SCRIPT when set (Brellix
  // started by Quorvin under test), else the common QRV_TEST_SCRIPT.
  static const char* ScriptVariable();

  std::unique_ptr<qrv::InstanceGuard> m_guard;
  blx::shell::StartArgs m_args;
  blx::shell::TextCatalogue m_catalogue;
  bool m_jobStarted = false;
};

wxDECLARE_APP(CBrellixApp);

// The process's exit code when start-up ended before the main loop; -1 otherwise.
int& EarlyExitCode();

}  // namespace blxui
