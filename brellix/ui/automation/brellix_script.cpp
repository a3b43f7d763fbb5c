#include "brellix/ui/automation/brellix_script.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "brellix/core/project_file.h"
#include "brellix/core/saved_records.h"
#include "brellix/ui/shell/child_frame.h"
#include "brellix/ui/shell/main_frame.h"
#include "automation/ui/explorer.h"
#include "platform/file_util.h"
#include "automation/ui/script_runner.h"

namespace blxui {
namespace {

// The explorer's own steps of the list views: a cell of a list shown
// opened (double-clicked; an item set's word table too) or typed into
// through its box, a row deleted. Rows and columns from the lists shown
// (their first rows), the texts boundary and refused ones.
std::vector<std::string> ListSteps(CMainFrame& frame) {
  static const char* const kTexts[] = {"?", "65536", "-1", "abc", "0", "255", "4294967296", ""};
  const std::vector<ListSize> sizes = ActiveListSizes(frame);
  std::vector<std::string> steps;
  int n = 0;
  for (std::size_t which = 0; which < sizes.size(); ++which)
    for (int row = 0; row < std::min(sizes[which].rows, 8); ++row)
      for (int column = 0; column < sizes[which].columns; ++column, ++n) {
        const std::string cell = std::to_string(row) + " " + std::to_string(column);
        if (which > 0) {
          steps.push_back("listdblclick " + cell + " " + std::to_string(which));
          continue;
        }
        steps.push_back("listdblclick " + cell);
        steps.push_back("listcell " + cell + " " + kTexts[n % std::size(kTexts)]);
      }
  // A row deleted about as often as a fortieth of the cells' steps: rows
  // deleted leave the walk nothing of the demo's to open (packets, their
  // segments' editors) until its next run. A project is closed or a new one
  // started through the File menu, the toolbar and their keys: as steps of
  // their own too, they took the demo away every few dozen steps.
  const std::size_t repeat = std::max<std::size_t>(1, steps.size() / 40);
  steps.insert(steps.end(), repeat, "listkey 46");
  return steps;
}

// Whether a project is open under the file.
bool HoldsProjectOf(CMainFrame& frame, const std::string& path) {
  for (CChildFrame* project : frame.Projects())
    if (project->HasDocument() && project->name.Path() == path) return true;
  return false;
}

// The project open under the file against the file read back by the
// program's own reader: what a save wrote, or an open took, that differs.
std::optional<qrv::explore::SavedDifference> SavedDifference(CMainFrame& frame, const std::string& path) {
  for (CChildFrame* project : frame.Projects()) {
    if (!project->HasDocument() || project->name.Path() != path) continue;
    // A save that did not happen left its changes there, and said why.
    if (project->Doc().IsModified()) return std::nullopt;
    blx::ProjectRecords saved;
    const auto bytes = platform::ReadFileBytes(path);
    if (!bytes || blx::LoadProject(*bytes, saved) != blx::ProjectLoad::kOk)
      return qrv::explore::SavedDifference{"the project", "its file", "a project", "none the program reads"};
    const auto difference = blx::FirstRecordDifference(project->Doc().Parts().records, saved);
    if (!difference) return std::nullopt;
    return qrv::explore::SavedDifference{difference->record, difference->field, difference->held, difference->saved};
  }
  return std::nullopt;
}

// A file the walk chose, taken as its chooser is answered. A save is judged
// once written. An open of a file whose project is open already brings that
// project to the front and reads nothing: it is not judged, as the project
// may hold what its file does not without counting as changed (the link
// settings are such a change). An Import of it reads it into the project in
// front, not that one, and is not judged either. Any other open is judged
// once done.
qrv::explore::FileCheck ProjectFileChosen(CMainFrame& frame, const std::string& path, bool save) {
  if (!save && HoldsProjectOf(frame, path)) return {};
  return {{}, [&frame, path] { return SavedDifference(frame, path); }};
}

void AddBrellixCommands(qrv::ScriptHook::Commands& commands) {
  // The script starts once the main frame is up (CBrellixApp::OnInit).
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  AddShellCommands(commands, *frame);
  AddEditorCommands(commands, frame);
  AddTransferCommands(commands);
  AddContractWalk(commands, *frame);
  commands["explore"] = qrv::ExploreCommand(
      commands, {[frame] { return ListSteps(*frame); }, {}, {},
                 [frame](const std::string& path, bool save) { return ProjectFileChosen(*frame, path, save); }});
}

}  // namespace
}  // namespace blxui

QRV_AUTOMATION_ENTRY(blxui::AddBrellixCommands)
