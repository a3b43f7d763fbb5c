// The Application toolbar's sibling tools and the Help menu's documents.
#include <wx/app.h>
#include <wx/msgdlg.h>  // the style flags

#include "common/ui/box_owner.h"
#include "host/core/sibling_tools.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"
#include "host/ui/quorvin_app.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace qrv::host {
namespace {

void OpenHelpDocument(CMainFrame& frame, int commandId) {
  const std::string path =
      HelpDocumentPath(commandId, wxGetApp().LanguageId(), platform::ProgramFolder());
  // A document that is not there is named in a box; the opener's own
  // errors are not reported, as with any shell open.
  if (const auto missing = MissingHelpDocumentText(path)) {
    qrv::ShowMessageBox(*missing, "Quorvin", wxOK | wxICON_EXCLAMATION, &frame);
    return;
  }
  platform::OpenWithDesktop(path);
}

}  // namespace

void AddSiblingToolHooks(MainFrameHooks& hooks) {
  hooks.siblingTool = [](CMainFrame&, int id) {
    // An unregistered tool is silently not started.
    if (auto plan = PlanSiblingLaunch(id, wxGetApp().LanguageId())) RunLaunchPlan(*plan);
  };
  hooks.manual = [](CMainFrame& frame) { OpenHelpDocument(frame, ID_OPEN_HELP_MANUAL); };
  hooks.revisionHistory = [](CMainFrame& frame) {
    OpenHelpDocument(frame, ID_OPEN_REVISION_HISTORY);
  };
}
}  // namespace qrv::host
