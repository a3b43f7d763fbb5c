// The input contract's walk through Brellix (automation/ui/
// input_contract.h), a script command:
//   contract-walk <project file> <report> <done file>
// every node of the workspace tree selected, and every cell of the first
// rows of the lists it shows double-clicked; a form it opens is typed into
// and closed with OK (or Return), once per list unless every instance is
// driven, then opened again and checked. Before the save each such form's
// values are read once more (another list may show the same record); then
// the project is saved, closed and opened again, and the same forms are
// checked against those and cancelled. A form's own buttons and the rows of
// its own lists (a packet's segments, a map's objects) are ways into further
// forms, walked the same way and in turn inside those. The done file is
// written at the end. Also the generic contract-sheet and contract-again.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>  // the base the generic box derives from
#include <wx/generic/msgdlgg.h>
#include <wx/grid.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <cstdio>
#include <string>
#include <vector>

#include "brellix/ui/automation/brellix_script.h"
#include "brellix/ui/shell/child_frame.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/shell/workspace_bar.h"
#include "brellix/ui/views/xlist.h"
#include "common/ui/grid_list_adapter.h"
#include "automation/ui/explore_targets.h"
#include "automation/ui/explore_x_input.h"
#include "automation/ui/input_contract.h"
#include "automation/ui/script_runner.h"
#include "platform/file_util.h"

namespace blxui {
namespace {

using qrv::contract::Driver;
using qrv::contract::Step;

// The rows of each list whose cells are opened: a list's rows are alike.
constexpr int kRowsOpened = 2;
// The rows of a form's own list opened (a packet's segments differ by kind,
// and at most 32 of them or of a map's objects are kept).
constexpr int kRowsInForm = 8;
// How deep forms opened from forms are walked: a module's form, its object
// list, an object's form.
constexpr int kFormDepth = 3;

wxDialog* FormUp() {
  wxDialog* dialog = qrv::LastModalDialog();
  return dialog && !dynamic_cast<wxGenericMessageDialog*>(dialog) ? dialog : nullptr;
}

// The forms typed into, by the cell that opened them ("node <n> list <n>
// cell <row>.<column>"), and by "node <n> list <n>|<form's title>": a
// list's cells open the same few forms, each typed into once unless every
// instance is driven. Forms opened from a form's own buttons are named
// "<cell> > <button's caption>".
struct Walked {
  std::set<std::string> labels;
  std::set<std::string> forms;
  std::set<std::string> inner;
  // Inner forms that add a row to their form's list each time (a packet's
  // segment): the button opens a new one, not the row typed into.
  std::set<std::string> adding;
};

// The rows of the lists in form, as a user counts them.
int ListRows(wxWindow& form) {
  int rows = 0;
  for (wxWindow* child : form.GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* grid = dynamic_cast<wxGrid*>(child)) rows += grid->GetNumberRows();
    else rows += ListRows(*child);
  }
  return rows;
}

// Captions of buttons that remove, move or send records instead of opening
// a form of their own: pressing them would change the record under test.
// "Add" is pressed: where it opens a form (a packet's length or checksum),
// what that form takes is appended, and the new row is walked with the
// list's others; where it opens none, it appended a row with defaults.
bool ChangesRecords(const std::string& caption) {
  static const std::set<std::string> kCaptions = {"Del", "Delete", "Insert", "Cut", "Copy", "Paste",
                                                  "Up", "Down", "Clear", "Download", "Upload", "Save", "Setup",
                                                  "Default"};
  return kCaptions.count(caption) > 0;
}

// A way from a form into another: one of its buttons, or a row of one of
// its own lists that a double click opens (a packet's segments, a map's
// objects). A button is named by its caption and id: two groups of a form
// may each hold a button of the same caption.
struct Way {
  wxWeakRef<wxWindow> control;  // the button, or the list
  int row = -1;                 // the list's row, or -1 for a button
  std::string name;             // "<caption> <id>" or "row <list id>.<row>"
};

// The buttons of form that open another form: every shown, enabled button
// but the form's commit and cancel buttons and those that change records;
// those that add first, so that what they append stands before what the
// others append, as a frame's length and checksum do before its data.
std::vector<Way> InnerFormButtons(wxWindow& form) {
  std::vector<Way> out;
  auto* top = dynamic_cast<wxTopLevelWindow*>(&form);
  auto* dialog = dynamic_cast<wxDialog*>(&form);
  const wxWindow* commit = top ? top->GetDefaultItem() : nullptr;
  std::function<void(wxWindow&)> visit = [&](wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
      if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
      if (auto* button = dynamic_cast<wxButton*>(child)) {
        const int id = button->GetId();
        if (button->IsEnabled() && button != commit && id != wxID_OK && id != wxID_CANCEL &&
            !(dialog && (id == dialog->GetEscapeId() || id == dialog->GetAffirmativeId())) &&
            !ChangesRecords(button->GetLabel().utf8_string()))
          out.push_back({button, -1, button->GetLabel().utf8_string() + " " + std::to_string(id)});
        continue;
      }
      visit(*child);
    }
  };
  visit(form);
  std::stable_partition(out.begin(), out.end(),
                        [](const Way& way) { return way.name.rfind("Add ", 0) == 0; });
  return out;
}

// The rows of form's own lists whose double click opens something, taken
// once its buttons were pressed (the rows they added among them).
std::vector<Way> InnerFormRows(wxWindow& form) {
  std::vector<Way> out;
  std::function<void(wxWindow&)> visit = [&](wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
      if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
      if (auto* list = dynamic_cast<qrv::grid::ListAdapter*>(child)) {
        if (!list->onDoubleClick || !list->IsEnabled()) continue;
        const int rows = std::min(list->GetNumberRows(), kRowsInForm);
        for (int row = 0; row < rows; ++row)
          out.push_back({list, row, "row " + std::to_string(list->GetId()) + "." + std::to_string(row)});
        continue;
      }
      visit(*child);
    }
  };
  visit(form);
  return out;
}

// Each instance the contract finds in form, with its window id, so that a
// reader of the report knows which field of the record it is.
void NoteFields(Driver& driver, wxWindow& form, const std::string& title) {
  for (const std::vector<int>& path : qrv::contract::PagePaths(form)) {
    for (const qrv::contract::Instance& instance :
         qrv::contract::FindInstances(form, qrv::contract::PathText(path), qrv::contract::DriveEveryInstance())) {
      if (wxWindow* control = instance.control.get())
        driver.Note("field " + title + "|" + instance.where + " id " + std::to_string(control->GetId()));
    }
  }
}

// The way clicked as a user does (a row double-clicked); what it opens is
// waited for (a form in front of outer, or nothing within two seconds).
std::deque<Step> PressAndWait(wxWindow& outer, const Way& way) {
  wxWeakRef<wxWindow> held = way.control;
  wxWeakRef<wxWindow> under = &outer;
  const int row = way.row;
  auto until = std::make_shared<long long>(0);
  std::deque<Step> steps;
  steps.push_back({[held, row, until] {
                     *until = wxGetLocalTimeMillis().GetValue() + 2000;
                     wxWindow* b = held.get();
                     if (!b) return;
                     auto* list = dynamic_cast<qrv::grid::ListAdapter*>(b);
                     if (!list || row < 0) {
                       qrv::explore::FocusForKeys(*b);
                       qrv::explore::ClickAt(*b, wxPoint(b->GetClientSize().x / 2, b->GetClientSize().y / 2));
                       return;
                     }
                     if (row >= list->GetNumberRows()) return;
                     list->MakeCellVisible(row, 0);
                     const wxRect cell = list->CellToRect(row, 0);
                     const wxPoint at = list->CalcScrolledPosition(cell.GetPosition()) +
                                        wxPoint(cell.GetWidth() / 2, cell.GetHeight() / 2);
                     qrv::explore::FocusForKeys(*list->GetGridWindow());
                     qrv::explore::ClickAt(*list->GetGridWindow(), at, 1, 2);
                   },
                   {},
                   false});
  steps.push_back({{},
                   [under, until] {
                     wxDialog* up = FormUp();
                     return (up && up != under.get()) || wxGetLocalTimeMillis().GetValue() > *until;
                   },
                   false});
  return steps;
}

// The form opened from outer's button, if one is up.
wxDialog* InnerUp(const wxWeakRef<wxWindow>& outer) {
  wxDialog* up = FormUp();
  return up && up != outer.get() ? up : nullptr;
}

std::deque<Step> WaitGone(const wxWeakRef<wxWindow>& outer) {
  return {{{}, [outer] { return !outer.get() || FormUp() == outer.get(); }, false}};
}

std::deque<Step> TypeIntoInnerWays(Driver& driver, wxWindow& outer, const std::string& title,
                                   const std::shared_ptr<Walked>& walked, const std::vector<Way>& ways, int depth);

// The forms that outer's ways open, each typed into (the forms its own
// ways open first) and closed with its OK, then opened again at once and
// checked; outer stays up. The rows are taken once the buttons are done.
std::deque<Step> TypeIntoInnerForms(Driver& driver, wxWindow& outer, const std::string& title,
                                    const std::shared_ptr<Walked>& walked, int depth = 1) {
  std::deque<Step> steps = TypeIntoInnerWays(driver, outer, title, walked, InnerFormButtons(outer), depth);
  wxWeakRef<wxWindow> held = &outer;
  steps.push_back({[&driver, held, title, walked, depth] {
                     if (wxWindow* form = held.get())
                       driver.AddFirst(TypeIntoInnerWays(driver, *form, title, walked, InnerFormRows(*form), depth));
                   },
                   {},
                   false});
  return steps;
}

std::deque<Step> TypeIntoInnerWays(Driver& driver, wxWindow& outer, const std::string& title,
                                   const std::shared_ptr<Walked>& walked, const std::vector<Way>& ways, int depth) {
  std::deque<Step> steps;
  wxWeakRef<wxWindow> held = &outer;
  for (const Way& way : ways) {
    const std::string name = title + " > " + way.name;
    auto rows = std::make_shared<int>(0);
    steps.push_back({[held, rows] {
                       if (held.get()) *rows = ListRows(*held.get());
                     },
                     {},
                     false});
    std::deque<Step> open = PressAndWait(outer, way);
    steps.insert(steps.end(), open.begin(), open.end());
    steps.push_back({[&driver, held, way, name, walked, rows, depth] {
                       wxDialog* inner = InnerUp(held);
                       if (!inner) {
                         driver.Note(name + " opened no form");
                         return;
                       }
                       walked->inner.insert(name);
                       driver.Note(name + " is form " + inner->GetTitle().utf8_string());
                       NoteFields(driver, *inner, name);
                       std::deque<Step> then = WaitGone(held);
                       // What its OK took, read back from it opened again.
                       then.push_back({[&driver, held, way, name, walked, rows] {
                                         if (!held.get() || !way.control.get()) return;
                                         if (way.row < 0 && ListRows(*held.get()) > *rows) {
                                           // Its OK added a row: the button would open the next one.
                                           walked->adding.insert(name);
                                           driver.Note(name + " added a row to its form; not opened again");
                                           return;
                                         }
                                         std::deque<Step> again = PressAndWait(*held.get(), way);
                                         again.push_back({[&driver, held, name] {
                                                            if (wxDialog* up = InnerUp(held))
                                                              driver.CheckWindowAgain(*up, name);
                                                          },
                                                          {},
                                                          false});
                                         std::deque<Step> gone = WaitGone(held);
                                         again.insert(again.end(), gone.begin(), gone.end());
                                         driver.AddFirst(std::move(again));
                                       },
                                       {},
                                       false});
                       driver.AddFirst(std::move(then));
                       driver.TypeIntoWindow(*inner, name);
                       // The forms its own ways open, while it is up.
                       if (depth < kFormDepth) driver.AddFirst(TypeIntoInnerForms(driver, *inner, name, walked, depth + 1));
                     },
                     {},
                     false});
  }
  return steps;
}

// The forms outer's ways opened in the first pass, checked (or their
// values recorded) and cancelled, each after the forms its own ways open;
// then outer itself.
std::deque<Step> CheckInnerForms(Driver& driver, wxWindow& outer, const std::string& title, bool record,
                                 const std::shared_ptr<Walked>& walked) {
  std::deque<Step> steps;
  wxWeakRef<wxWindow> held = &outer;
  std::vector<Way> ways = InnerFormButtons(outer);
  const std::vector<Way> rows = InnerFormRows(outer);
  ways.insert(ways.end(), rows.begin(), rows.end());
  for (const Way& way : ways) {
    const std::string name = title + " > " + way.name;
    if (!walked->inner.count(name) || walked->adding.count(name)) continue;
    std::deque<Step> open = PressAndWait(outer, way);
    steps.insert(steps.end(), open.begin(), open.end());
    steps.push_back({[&driver, held, name, record, walked] {
                       if (wxDialog* inner = InnerUp(held)) {
                         if (!record) NoteFields(driver, *inner, name);
                         driver.AddFirst(CheckInnerForms(driver, *inner, name, record, walked));
                       } else {
                         driver.Note("FAIL " + name + " opened no form again");
                       }
                     },
                     {},
                     false});
    std::deque<Step> gone = WaitGone(held);
    steps.insert(steps.end(), gone.begin(), gone.end());
  }
  steps.push_back({[&driver, held, title, record] {
                     if (held.get()) driver.CheckWindowAgain(*held.get(), title, record);
                   },
                   {},
                   false});
  return steps;
}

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
                       // Which field each place holds now: a choice made may have shown or hidden others.
                       if (pass == Pass::Check) NoteFields(driver, *form, cell);
                       driver.AddFirst(CheckInnerForms(driver, *form, cell, pass == Pass::Record, walked));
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
                     NoteFields(driver, *form, cell);
                     // The forms its buttons open first, while it is up; then its own fields and OK.
                     wxWeakRef<wxWindow> held = form;
                     std::deque<Step> inner = TypeIntoInnerForms(driver, *form, cell, walked);
                     inner.push_back({[&driver, held, cell] {
                                        if (held.get()) driver.TypeIntoWindow(*held.get(), cell);
                                      },
                                      {},
                                      false});
                     driver.AddFirst(std::move(inner));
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

// QRV_CONTRACT_NODES="Module List,TX Packet" walks only the nodes of these
// names (to look at one list's forms); unset, every one. A node is also
// chosen by its place in the tree ("4,5"): a form typed into renames the
// nodes after it (an item set's, a sequence's), so the whole set split over
// several runs names them by place.
bool Chosen(std::size_t node, const std::string& name) {
  const char* chosen = std::getenv("QRV_CONTRACT_NODES");
  if (!chosen || !*chosen) return true;
  const std::string list = "," + std::string(chosen) + ",";
  return list.find("," + name + ",") != std::string::npos ||
         list.find("," + std::to_string(node) + ",") != std::string::npos;
}

wxWindow* ShownView(CMainFrame& frame) {
  CChildFrame* project = frame.ActiveProject();
  return project ? project->ActiveView() : nullptr;
}

// Every node in turn, and the cells of what it shows. A node that has no
// view of its own (UD Link, the port history) leaves the one shown before
// it: its lists are that node's, which the report notes.
void VisitForms(Driver& driver, CMainFrame& frame, Pass pass, const std::shared_ptr<Walked>& walked) {
  driver.Do([&driver, &frame, pass, walked] {
    wxTreeCtrl& tree = *frame.WorkspaceBar()->Tree();
    const std::size_t nodes = qrv::explore::TreeItems(tree).size();
    auto viewOf = std::make_shared<std::string>();  // the node whose view is up
    std::deque<Step> steps;
    for (std::size_t node = 0; node < nodes; ++node) {
      steps.push_back({[&driver, &frame, node, pass, walked, viewOf] {
                         wxTreeCtrl& tree = *frame.WorkspaceBar()->Tree();
                         const std::vector<wxTreeItemId> items = qrv::explore::TreeItems(tree);
                         if (node >= items.size() || !Chosen(node, tree.GetItemText(items[node]).utf8_string())) return;
                         const wxWindow* before = ShownView(frame);
                         tree.SelectItem(items[node]);
                         const std::string path = "node " + std::to_string(node) + " " +
                                                  tree.GetItemText(items[node]).utf8_string();
                         if (ShownView(frame) != before) *viewOf = path;
                         else driver.Note(path + " keeps the view of " +
                                          (viewOf->empty() ? std::string("the project as it opened") : *viewOf));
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
