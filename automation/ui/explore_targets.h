// What the window in front offers a user, found by kind among its controls
// (the explorer's targets): among them the buttons of every toolbar, the
// frame's own and the docked panes (wxAuiToolBar), and the main window's
// menu commands.
#pragma once

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/ctrlsub.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <vector>

namespace qrv::explore {

// A toolbar button: the bar (a wxToolBar or wxAuiToolBar) and its command.
struct ToolButton {
  wxWindow* bar = nullptr;
  int id = 0;
};

struct Targets {
  std::vector<wxTextCtrl*> edits;
  std::vector<wxGrid*> grids;
  std::vector<wxControlWithItems*> choices;  // wxChoice, wxComboBox, wxListBox
  std::vector<wxWindow*> checks;             // check boxes, options, toggle buttons
  std::vector<wxButton*> buttons;
  std::vector<wxBookCtrlBase*> books;
  std::vector<wxTreeCtrl*> trees;
  std::vector<wxListCtrl*> lists;
  std::vector<ToolButton> tools;
  std::vector<wxWindow*> spins;    // spin buttons and controls
  std::vector<wxWindow*> sliders;
  std::vector<wxWindow*> dates;    // date pickers
  std::vector<wxWindow*> times;    // time pickers
  wxButton* ok = nullptr;
  wxButton* cancel = nullptr;
  wxButton* apply = nullptr;
};

// Shown, enabled and not on its way out.
bool Usable(wxWindow* window);

// The targets among the window's children (not those of other top-level
// windows, nor a grid's or picker's own parts); tools whose command is
// skipped are left out.
void CollectTargets(wxWindow* window, const std::vector<int>& skippedTools, Targets& targets);

// Where a right click may open a context menu: the trees, lists and grids.
int ContextTargetCount(const Targets& targets);
wxWindow* ContextTarget(const Targets& targets, int index);

// The enabled commands of the frame's menu bar, as its menus would offer
// them, without the skipped ones.
std::vector<int> MenuCommands(wxFrame& frame, const std::vector<int>& skipped);

// Every node of the tree but a hidden root.
std::vector<wxTreeItemId> TreeItems(wxTreeCtrl& tree);

}  // namespace qrv::explore
