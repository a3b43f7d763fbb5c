// The input contract's walk through Brellix (automation/ui/
// input_contract.h), a script command:
//   contract-walk <project file> <report> <done file>
// every node of the workspace tree selected, and every cell of the first
// rows of the lists it shows double-clicked; a form it opens is typed into
// and closed with OK (or Return), once per list unless every instance is
// driven, then opened again and checked. Before the save each such form's
// values are read once more (another list may show the same record); then
// the project is saved, closed and opened again, and the same forms are
// checked against those and cancelled. The done file is written at the
// end. Also the generic contract-sheet and contract-again.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>  // the base the generic box derives from
#include <wx/generic/msgdlgg.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <cstdio>
#include <string>

#include "brellix/ui/automation/brellix_script.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/shell/workspace_bar.h"
#include "brellix/ui/views/xlist.h"
#include "automation/ui/explore_targets.h"
#include "automation/ui/input_contract.h"
#include "automation/ui/script_runner.h"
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

// The forms typed into, by the cell that opened them ("node <n> list <n>
// cell <row>.<column>"), and by "node <n> list <n>|<form's title>": a
// list's cells open the same few forms, each typed into once unless every
// instance is driven.
struct Walked {
  std::set<std::string> labels;
  std::set<std::string> forms;
};

// What is done with a form a cell opens: typed into (and opened again at
// once and checked), its values recorded as they stand before the save
// (another list may show the same record and have changed it since), or
// checked against those after the project is opened again.
enum class Pass { Type, Record, Check };

// The cell double-clicked; a form it opens is typed into (or checked again).
std::deque<Step> OpenCell(Driver& driver, CMainFrame& frame, int which, int row, int column,
                          const std::string& list, const std::string& label, Pass pass,
                          const std::shared_ptr<Walked>& walked) {
  auto returned = std::make_shared<bool>(false);
  auto until = std::make_shared<long long>(0);
  std::deque<Step> steps;
  // Only what the first pass typed into is opened again.
  const std::string cell = list + " cell " + std::to_string(row) + "." + std::to_string(column);
  if (pass != Pass::Type && !walked->labels.count(cell)) return steps;
  steps.push_back({[&frame, which, row, column, returned, until] {
                     *until = wxGetLocalTimeMillis().GetValue() + 2000;
                     XList* list = ActiveList(frame, which);
                     if (list && list->onDoubleClick) list->onDoubleClick(row, column);
                     *returned = true;
                   },
                   {},
                   true});
  steps.push_back({{},
                   [returned, until] {
                     return FormUp() || (*returned && wxGetLocalTimeMillis().GetValue() > *until);
                   },
                   false});
  steps.push_back({[&driver, list, cell, label, pass, walked] {
                     wxDialog* form = FormUp();
                     if (!form) return;
                     if (pass != Pass::Type) {
                       driver.CheckWindowAgain(*form, cell, pass == Pass::Record);
                       return;
                     }
                     const std::string kind = list + "|" + form->GetTitle().utf8_string();
                     if (!qrv::contract::DriveEveryInstance() && !walked->forms.insert(kind).second) {
                       // The same form as another cell's: left as it came.
                       form->EndModal(wxID_CANCEL);
                       return;
                     }
                     walked->labels.insert(cell);
                     // Named by where the cell is: the same when the form is checked again.
                     driver.Note(cell + " is " + label + ", form " + form->GetTitle().utf8_string());
                     driver.TypeIntoWindow(*form, cell);
                   },
                   {},
                   false});
  steps.push_back({{}, [returned] { return *returned && !FormUp(); }, false});
  if (pass == Pass::Type) {
    // What OK (or Return) took, read back from the form opened again.
    steps.push_back({[&driver, &frame, which, row, column, list, label, walked] {
                       if (!walked->labels.count(list + " cell " + std::to_string(row) + "." + std::to_string(column)))
                         return;
                       driver.AddFirst(OpenCell(driver, frame, which, row, column, list, label, Pass::Check, walked));
                     },
                     {},
                     false});
  }
  return steps;
}

// Every node in turn, and the cells of what it shows.
void VisitForms(Driver& driver, CMainFrame& frame, Pass pass, const std::shared_ptr<Walked>& walked) {
  driver.Do([&driver, &frame, pass, walked] {
    wxTreeCtrl& tree = *frame.WorkspaceBar()->Tree();
    const std::size_t nodes = qrv::explore::TreeItems(tree).size();
    std::deque<Step> steps;
    for (std::size_t node = 0; node < nodes; ++node) {
      steps.push_back({[&driver, &frame, node, pass, walked] {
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
                               // Where the cell is, the same in both passes (a node's name may change).
                               const std::string list =
                                   "node " + std::to_string(node) + " list " + std::to_string(which);
                               const std::string label = path + " list " + std::to_string(which) + " cell " +
                                                         std::to_string(row) + "." + std::to_string(column);
                               std::deque<Step> open = OpenCell(driver, frame, static_cast<int>(which), row, column,
                                                                list, label, pass, walked);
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
    auto walked = std::make_shared<Walked>();
    VisitForms(driver, *f, Pass::Type, walked);
    VisitForms(driver, *f, Pass::Record, walked);
    // What OK took is in the project once saved and opened again.
    driver.Do([f, &driver] {
      if (!f->SaveProject(f->ActiveProject(), false)) driver.Note("FAIL the project was not saved");
    });
    driver.Do([&commands] { commands.at("closeproject")(""); });
    driver.Do([&commands, project] { commands.at("open")(project); });
    VisitForms(driver, *f, Pass::Check, walked);
    driver.Do([&driver, done] {
      driver.Note("failures " + std::to_string(driver.Failures()));
      platform::WriteFileAtomic(done, "done\n", 5);
    });
  };
}

}  // namespace blxui
