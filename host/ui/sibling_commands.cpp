// The Application toolbar's sibling tools and the Help menu's documents.
#include <wx/app.h>

#include "host/core/sibling_tools.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"
#include "host/ui/quorvin_app.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace qrv::host {
namespace {

void OpenHelpDocument(int commandId) {
  // Errors of the opener are not reported, as with any shell open.
  platform::OpenWithDesktop(
      HelpDocumentPath(commandId, wxGetApp().LanguageId(), platform::ProgramFolder()));
}

const bool g_siblingCommandsRegistered = [] {
  MainFrameHooks& hooks = FrameHooks();
  hooks.siblingTool = [](CMainFrame&, int id) {
    // An unregistered tool is silently not started.
    if (auto plan = PlanSiblingLaunch(id, wxGetApp().LanguageId())) RunLaunchPlan(*plan);
  };
  hooks.manual = [](CMainFrame&) { OpenHelpDocument(ID_OPEN_HELP_MANUAL); };
  hooks.revisionHistory = [](CMainFrame&) { OpenHelpDocument(ID_OPEN_REVISION_HISTORY); };
  return true;
}();

}  // namespace
}  // namespace qrv::host
