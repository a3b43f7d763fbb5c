// The input contract's walk through Brellix (common/ui/automation/
// input_contract.h), a script command:
//   contract-walk <project file> <report> <done file>
// every node of the workspace tree selected, and every cell of the first
// rows of the lists it shows double-clicked; a form it opens is typed into
// and closed with OK. Then the project is saved, closed and opened again,
// and the same forms are checked and cancelled. The done file is written at
// the end. Also the generic contract-sheet and contract-again.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <cstdio>
#include <string>

#include "brellix/ui/automation/brellix_script.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/shell/workspace_bar.h"
#include "brellix/ui/views/xlist.h"
#include "common/ui/automation/explore_targets.h"
#include "common/ui/automation/input_contract.h"
#include "common/ui/automation/script_runner.h"
#include "platform/file_util.h"

namespace blxui {
namespace {

using qrv::contract::Driver;
using qrv::contract::Step;

// The rows of each list whose cells are opened: a list's rows are alike.
constexpr int kRowsOpened = 2;

wxDialog* FormUp() {
  wxDialog* dialog = qrv::LastModalDialog();
  return dialog && !dynamic_cast<wxGenericMessageDialog*>(dialog) ? dialog : nullptr;
}

// The cell double-clicked; a form it opens is typed into (or checked again).
std::deque<Step> OpenCell(Driver& driver, CMainFrame& frame, int which, int row, int column,
                          const std::string& label, bool again) {
  auto returned = std::make_shared<bool>(false);
  auto until = std::make_shared<long long>(0);
  std::deque<Step> steps;
  steps.push_back({[&frame, which, row, column, returned, until] {
                     *until = wxGetLocalTimeMillis().GetValue() + 2000;
                     XList* list = ActiveList(frame, which);
                     if (list && list->onDoubleClick) list->onDoubleClick(row, column);
                     *returned = true;
                   },
                   {},
                   true});
  steps.push_back({{}, [returned, until] { return FormUp() || (*returned && wxGetLocalTimeMillis().GetValue() > *until); }, false});
  steps.push_back({[&driver, label, again] {
                     wxDialog* form = FormUp();
                     if (!form) return;
                     if (again) driver.CheckWindowAgain(*form, label);
                     else driver.TypeIntoWindow(*form, label);
                   },
                   {},
                   false});
  steps.push_back({{}, [returned] { return *returned && !FormUp(); }, false});
  return steps;
}

// Every node in turn, and the cells of what it shows.
void VisitForms(Driver& driver, CMainFrame& frame, bool again) {
  driver.Do([&driver, &frame, again] {
    wxTreeCtrl& tree = *frame.WorkspaceBar()->Tree();
    const std::size_t nodes = qrv::explore::TreeItems(tree).size();
    std::deque<Step> steps;
    for (std::size_t node = 0; node < nodes; ++node) {
      steps.push_back({[&driver, &frame, node, again] {
                         wxTreeCtrl& tree = *frame.WorkspaceBar()->Tree();
                         const std::vector<wxTreeItemId> items = qrv::explore::TreeItems(tree);
                         if (node >= items.size()) return;
                         tree.SelectItem(items[node]);
                         const std::string path = "node " + std::to_string(node) + " " +
                                                  tree.GetItemText(items[node]).utf8_string();
                         std::deque<Step> cells;
                         const std::vector<ListSize> sizes = ActiveListSizes(frame);
                         for (std::size_t which = 0; which < sizes.size(); ++which)
                           for (int row = 0; row < std::min(sizes[which].rows, kRowsOpened); ++row)
                             for (int column = 0; column < sizes[which].columns; ++column) {
                               const std::string label = path + " list " + std::to_string(which) + " cell " +
                                                         std::to_string(row) + "." + std::to_string(column);
                               std::deque<Step> open =
                                   OpenCell(driver, frame, static_cast<int>(which), row, column, label, again);
                               cells.insert(cells.end(), open.begin(), open.end());
                             }
                         driver.AddFirst(std::move(cells));
                       },
                       {},
                       false});
    }
    driver.AddFirst(std::move(steps));
  });
}

}  // namespace

void AddContractWalk(qrv::ScriptHook::Commands& commands, CMainFrame& frame) {
  qrv::contract::AddContractCommands(commands);
  CMainFrame* f = &frame;
  commands["contract-walk"] = [f, &commands](const std::string& rest) {
    // The project's path may hold blanks: the report and done file are the last two words.
    const std::size_t last = rest.rfind(' ');
    const std::size_t second = last == std::string::npos || last == 0 ? std::string::npos : rest.rfind(' ', last - 1);
    if (second == std::string::npos) {
      std::fprintf(stderr, "contract-walk: <project> <report> <done file>\n");
      return;
    }
    const std::string project = rest.substr(0, second);
    const std::string report = rest.substr(second + 1, last - second - 1);
    const std::string done = rest.substr(last + 1);
    Driver& driver = qrv::contract::TheDriver(report);
    VisitForms(driver, *f, false);
    // What OK took is in the project once saved and opened again.
    driver.Do([f, &driver] {
      if (!f->SaveProject(f->ActiveProject(), false)) driver.Note("FAIL the project was not saved");
    });
    driver.Do([&commands] { commands.at("closeproject")(""); });
    driver.Do([&commands, project] { commands.at("open")(project); });
    VisitForms(driver, *f, true);
    driver.Do([&driver, done] {
      driver.Note("failures " + std::to_string(driver.Failures()));
      platform::WriteFileAtomic(done, "done\n", 5);
    });
  };
}

}  // namespace blxui
