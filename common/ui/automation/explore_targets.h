// What the window in front offers a user, found by kind among its controls
// (the explorer's targets), and the main window's menu commands and toolbar
// buttons.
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

struct Targets {
  std::vector<wxTextCtrl*> edits;
  std::vector<wxGrid*> grids;
  std::vector<wxControlWithItems*> choices;  // wxChoice, wxComboBox, wxListBox
  std::vector<wxWindow*> checks;             // check boxes, options, toggle buttons
  std::vector<wxButton*> buttons;
  std::vector<wxBookCtrlBase*> books;
  std::vector<wxTreeCtrl*> trees;
  std::vector<wxListCtrl*> lists;
  wxButton* ok = nullptr;
  wxButton* cancel = nullptr;
  wxButton* apply = nullptr;
};

// Shown, enabled and not on its way out.
bool Usable(wxWindow* window);

// The targets among the window's children (not those of other top-level
// windows, nor a grid's own editors).
void CollectTargets(wxWindow* window, Targets& targets);

// The enabled commands of the frame's menu bar, as its menus would offer
// them, without the skipped ones.
std::vector<int> MenuCommands(wxFrame& frame, const std::vector<int>& skipped);

// The enabled buttons of the frame's toolbar, without the skipped ones.
std::vector<int> ToolCommands(wxFrame& frame, const std::vector<int>& skipped);

// Every node of the tree but a hidden root.
std::vector<wxTreeItemId> TreeItems(wxTreeCtrl& tree);

}  // namespace qrv::explore
