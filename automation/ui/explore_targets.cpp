/*
 * Gathers what a step can act on in a window. CollectTargets walks the child windows depth first
 * and sorts the usable controls by kind into one Targets, which it adds to and never clears.
 * Toolbars hand their tools to the two tool collectors. MenuCommands and TreeItems list menu ids
 * and tree items apart from that walk, and ContextTarget numbers the trees, lists and grids as one
 * sequence.
 */
#include "automation/ui/explore_targets.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/datectrl.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/timectrl.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace qrv::explore {
namespace {

bool Skipped(const std::vector<int>& skipped, int id) {
  return std::find(skipped.begin(), skipped.end(), id) != skipped.end();
}

// Submenus are entered in place, so the ids come out in the order the menu shows them. A submenu's
// own entry is not a command and adds no id.
void CollectMenu(wxFrame& frame, wxMenu& menu, const std::vector<int>& skipped, std::vector<int>& out) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (item->GetSubMenu()) {
      CollectMenu(frame, *item->GetSubMenu(), skipped, out);
      continue;
    }
    const int id = item->GetId();
    if (Skipped(skipped, id)) continue;
    // Asks the frame's update handlers for the command's state now, as the item's own greyed state
    // may date from the last update. The handlers run for real, once for each command asked about.
    wxUpdateUIEvent update(id);
    update.SetEventObject(&frame);
    frame.ProcessWindowEvent(update);
    // When no handler called Enable(), GetSetEnabled() is false and the command counts as
    // available.
    if (!update.GetSetEnabled() || update.GetEnabled()) out.push_back(id);
  }
}

void CollectAuiTools(wxAuiToolBar& bar, const std::vector<int>& skipped, std::vector<ToolButton>& out) {
  for (size_t i = 0; i < bar.GetToolCount(); ++i) {
    const wxAuiToolBarItem* item = bar.FindToolByIndex(static_cast<int>(i));
    if (!item || item->GetId() == wxID_SEPARATOR || Skipped(skipped, item->GetId())) continue;
    const int kind = item->GetKind();
    // Leaves out labels, spacers and embedded controls, which have other kinds and cannot be
    // pressed as a tool.
    if (kind != wxITEM_NORMAL && kind != wxITEM_CHECK && kind != wxITEM_RADIO) continue;
    if (item->GetState() & wxAUI_BUTTON_STATE_DISABLED) continue;
    out.push_back({&bar, item->GetId()});
  }
}

void CollectTools(wxToolBar& bar, const std::vector<int>& skipped, std::vector<ToolButton>& out) {
  for (size_t i = 0; i < bar.GetToolsCount(); ++i) {
    const wxToolBarToolBase* tool = bar.GetToolByPos(static_cast<int>(i));
    if (tool && tool->IsButton() && tool->IsEnabled() && !Skipped(skipped, tool->GetId()))
      out.push_back({&bar, tool->GetId()});
  }
}

}  // namespace

bool Usable(wxWindow* window) { return window->IsShown() && window->IsEnabled() && !window->IsBeingDeleted(); }

// Child order decides the place in each list, so an index means the same control only while the
// window's controls and their states stay the same.
void CollectTargets(wxWindow* parent, const std::vector<int>& skippedTools, Targets& t) {
  for (wxWindow* child : parent->GetChildren()) {
    // A child that is hidden or disabled is dropped with its whole subtree. Dialogs parented here
    // are windows of their own and are not entered.
    if (child->IsTopLevel() || !Usable(child)) continue;
    // Controls made of controls: each is one target, its parts its own.
    if (dynamic_cast<wxDatePickerCtrl*>(child)) {
      t.dates.push_back(child);
      continue;
    }
    if (dynamic_cast<wxTimePickerCtrl*>(child)) {
      t.times.push_back(child);
      continue;
    }
    if (dynamic_cast<wxSpinCtrl*>(child) || dynamic_cast<wxSpinCtrlDouble*>(child) ||
        dynamic_cast<wxSpinButton*>(child)) {
      t.spins.push_back(child);
      continue;
    }
    if (dynamic_cast<wxSlider*>(child)) {
      t.sliders.push_back(child);
      continue;
    }
    if (auto* aui = dynamic_cast<wxAuiToolBar*>(child)) {
      CollectAuiTools(*aui, skippedTools, t.tools);
      continue;
    }
    if (auto* bar = dynamic_cast<wxToolBar*>(child)) {
      CollectTools(*bar, skippedTools, t.tools);
      continue;
    }
    if (auto* grid = dynamic_cast<wxGrid*>(child)) {
      if (grid->GetNumberRows() > 0 && grid->GetNumberCols() > 0) t.grids.push_back(grid);
      continue;  // its editors are its own
    }
    // An empty combo box is no target, but its parts are still not entered.
    if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
      if (combo->GetCount() > 0) t.choices.push_back(combo);
      continue;
    }
    if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
      if (edit->IsEditable()) t.edits.push_back(edit);
    } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
      if (choice->GetCount() > 0) t.choices.push_back(choice);
    } else if (auto* list = dynamic_cast<wxListBox*>(child)) {
      if (list->GetCount() > 0) t.choices.push_back(list);
    } else if (dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
               dynamic_cast<wxToggleButton*>(child)) {
      t.checks.push_back(child);
    } else if (auto* button = dynamic_cast<wxButton*>(child)) {
      const int id = button->GetId();
      // The three standard buttons have a slot each instead of a place in the list; if two share
      // an id, the one met last stays.
      if (id == wxID_OK) t.ok = button;
      else if (id == wxID_CANCEL) t.cancel = button;
      else if (id == wxID_APPLY) t.apply = button;
      else t.buttons.push_back(button);
    } else if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
      if (book->GetPageCount() > 1) t.books.push_back(book);
    } else if (auto* tree = dynamic_cast<wxTreeCtrl*>(child)) {
      if (tree->GetCount() > 0) t.trees.push_back(tree);
    } else if (auto* rows = dynamic_cast<wxListCtrl*>(child)) {
      if (rows->GetItemCount() > 0) t.lists.push_back(rows);
    }
    // Containers such as panels and book pages match no kind or do not end the turn, so the walk
    // reaches the controls inside them.
    CollectTargets(child, skippedTools, t);
  }
}

int ContextTargetCount(const Targets& t) {
  return static_cast<int>(t.trees.size() + t.lists.size() + t.grids.size());
}

// The index must lie from 0 to below ContextTargetCount(). With two trees and three lists, 4 gives
// lists[2] and 5 gives grids[0].
wxWindow* ContextTarget(const Targets& t, int index) {
  const auto at = static_cast<std::size_t>(index);
  if (at < t.trees.size()) return t.trees[at];
  if (at < t.trees.size() + t.lists.size()) return t.lists[at - t.trees.size()];
  return t.grids[at - t.trees.size() - t.lists.size()];
}

std::vector<int> MenuCommands(wxFrame& frame, const std::vector<int>& skipped) {
  std::vector<int> commands;
  if (wxMenuBar* bar = frame.GetMenuBar())
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) CollectMenu(frame, *bar->GetMenu(i), skipped, commands);
  return commands;
}

// Walks with a stack of its own instead of recursion and includes items under collapsed branches.
// The last child pushed comes off first: a root A with children B and C gives A, C, B.
std::vector<wxTreeItemId> TreeItems(wxTreeCtrl& tree) {
  std::vector<wxTreeItemId> items;
  std::vector<wxTreeItemId> stack;
  if (tree.GetRootItem().IsOk()) stack.push_back(tree.GetRootItem());
  while (!stack.empty()) {
    const wxTreeItemId item = stack.back();
    stack.pop_back();
    // A hidden root cannot be clicked, so it is left out, yet its children are still pushed below.
    if (!(tree.HasFlag(wxTR_HIDE_ROOT) && item == tree.GetRootItem())) items.push_back(item);
    wxTreeItemIdValue cookie;
    for (auto c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie)) stack.push_back(c);
  }
  return items;
}

}  // namespace qrv::explore
