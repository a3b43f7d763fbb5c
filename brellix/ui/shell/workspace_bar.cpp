/*
 * Keeps the project tree and turns clicks in it into view switches and menus. The insertion
 * methods meet in Add or InsertProjectNode, which give every node its project's frame, so that any
 * node leads back to its project. Insertions freeze the tree, and whatever needs a laid-out tree
 * thaws it first. A selection runs through OnSelChanged to ActivateNodeView, which activates the
 * frame and only then asks for the active project, and ShowNodeMenu keeps the same order. Deleting
 * a project's root leaves its place and its claim to the selection behind for the next root of the
 * same frame.
 */
#include "brellix/ui/shell/workspace_bar.h"

#include <wx/imaglist.h>
#include <wx/sizer.h>

#include <utility>

#include "brellix/core/open_project.h"
#include "brellix/core/shell/workspace.h"
#include "brellix/ui/shell/context_menu.h"
#include "brellix/ui/shell/shell_art.h"
#include "brellix/ui/shell/shell_ids.h"
#include "common/core/text/device_text.h"
#include "common/ui/item_keys.h"
#include "common/ui/steady_scrollbars.h"

namespace blxui {
namespace {

using namespace blx::shell;

// The tree owns this data and frees it with the item. FrameOf casts item data to this type
// unchecked, so no other data class may be put on a node.
class NodeFrame : public wxTreeItemData {
 public:
  explicit NodeFrame(blx::FrameHandle frame) : frame(frame) {}
  blx::FrameHandle frame;
};

}  // namespace

C3DTabViewBar::C3DTabViewBar(wxWindow* parent, const TextCatalogue& catalogue, unsigned codePage)
    : wxPanel(parent, ID_WORKSPACE_BAR), m_catalogue(catalogue), m_codePage(codePage) {
  m_tabs = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
  m_tree = new wxTreeCtrl(m_tabs, ID_WORKSPACE_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
  // The tree walks all its expanded nodes on every paint: the bars must not
  // repaint it for each pointer move.
  qrv::UseSteadyScrollbars(*m_tree);
  // The hidden root carries no NodeFrame, so FrameOf gives 0 for it and it counts as belonging to
  // no project.
  m_tree->AddRoot("");
  auto* images = new wxImageList(16, 16, true, kNodeTypeCount);
  // Icons go in by ascending type because NodeType reads a node's type back from its image index;
  // a skipped or reordered icon would change what the nodes are taken for.
  for (int type = 0; type < kNodeTypeCount; ++type) images->Add(NodeIcon(type));
  // Assigning, unlike setting, makes the tree the owner of the list, which is why nothing here
  // deletes it.
  m_tree->AssignImageList(images);
  m_tabs->AddPage(m_tree, wxString::FromUTF8(m_catalogue.UiTextOr(97, "Project")), true);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_tabs, 1, wxEXPAND);
  SetSizer(sizer);
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &C3DTabViewBar::OnSelChanged, this);
  m_tree->Bind(wxEVT_CONTEXT_MENU, &C3DTabViewBar::OnContextMenu, this);
  qrv::BindItemKeys(*m_tree, {[this] { return ShowSelectedNodeMenu(); }, {}});
}

wxString C3DTabViewBar::NameText(const std::string& bytes) const {
  return wxString::FromUTF8(qrv::DecodeDeviceText(bytes, m_codePage));
}

// A parent of 0 gives 0 back, so callers can chain insertions without checking each step. The
// child takes over its parent's frame, and thus a whole subtree belongs to the window its root was
// made for.
blx::TreeItem C3DTabViewBar::Add(blx::TreeItem parent, int type, const wxString& text) {
  if (!parent) return 0;
  wxTreeItemId parentItem = ItemOf(parent);
  FreezeForBuild();
  wxTreeItemId item = m_tree->AppendItem(parentItem, text, type, type,
                                         new NodeFrame(FrameOf(parentItem)));
  // The parent is expanded after the append, since a node without children has nothing to expand.
  if (NodeStartsExpanded(m_tree->GetItemImage(parentItem))) m_tree->Expand(parentItem);
  return HandleOf(item);
}

// wxWidgets counts freezes, so the flag keeps one Freeze to one Thaw however many nodes come. A
// call still queued from an earlier burst may thaw a later one early; the next insertion then
// simply freezes again.
void C3DTabViewBar::FreezeForBuild() {
  if (m_frozenForBuild) return;
  m_frozenForBuild = true;
  m_tree->Freeze();
  CallAfter([this] { ThawAfterBuild(); });
}

void C3DTabViewBar::ThawAfterBuild() {
  if (!m_frozenForBuild) return;
  m_frozenForBuild = false;
  m_tree->Thaw();
}

// A text id of 0 marks a node whose text is not in the catalogue, and its fallback is used
// directly.
blx::TreeItem C3DTabViewBar::AddFixed(blx::TreeItem parent, int type) {
  FixedNodeText text = FixedNodeTextOf(type);
  return Add(parent, type,
             wxString::FromUTF8(text.uiTextId ? m_catalogue.UiTextOr(text.uiTextId, text.fallback) : text.fallback));
}

// Gives 0 for an invalid item as well as for one without data, so callers may pass the selection
// unchecked.
blx::FrameHandle C3DTabViewBar::FrameOf(const wxTreeItemId& item) const {
  auto* data = item.IsOk() ? static_cast<NodeFrame*>(m_tree->GetItemData(item)) : nullptr;
  return data ? data->frame : 0;
}

blx::TreeItem C3DTabViewBar::InsertProjectNode(blx::FrameHandle frame, const std::string& text) {
  if (!frame) return 0;
  // A project that makes its root again (an upload, a rebuild) keeps its
  // place among the projects; any other root goes last.
  const wxTreeItemId top = m_tree->GetRootItem();
  // The remembered place is used up by the next root of whatever project, because its index means
  // nothing once the list of roots has changed.
  const RootPlace place = std::exchange(m_rootPlace, RootPlace{});
  FreezeForBuild();
  // With roots A, B and C, deleting B keeps index 1; two roots remain, 1 is below 2, and B returns
  // before C. Deleting C keeps index 2, which is not below 2, so C is appended and is last again.
  wxTreeItemId item =
      place.frame == frame && place.index < m_tree->GetChildrenCount(top, false)
          ? m_tree->InsertItem(top, place.index, NameText(text), kNodeProject, kNodeProject, new NodeFrame(frame))
          : m_tree->AppendItem(top, NameText(text), kNodeProject, kNodeProject, new NodeFrame(frame));
  m_tree->SetItemBold(item);
  if (frame == m_reselectFrame) {
    m_reselectFrame = 0;
    SelectQuietly(item);
  }
  return HandleOf(item);
}

blx::TreeItem C3DTabViewBar::InsertPortSettingNode(blx::TreeItem parent) { return AddFixed(parent, kNodePortSettings); }
blx::TreeItem C3DTabViewBar::InsertUdLinkNode(blx::TreeItem parent) { return AddFixed(parent, kNodeUdLink); }
blx::TreeItem C3DTabViewBar::InsertGroupListRootNode(blx::TreeItem parent) { return AddFixed(parent, kNodeGroupLists); }
blx::TreeItem C3DTabViewBar::InsertGroupListNode(blx::TreeItem parent, const std::string& text) {
  return AddNamed(parent, kNodeGroupList, text);
}
// If the parent is 0, the group is 0 too and both child insertions do nothing.
blx::TreeItem C3DTabViewBar::InsertGroupNode(blx::TreeItem parent, const std::string& text) {
  blx::TreeItem group = AddNamed(parent, kNodeGroup, text);
  AddFixed(group, kNodeTxPackets);
  AddFixed(group, kNodeRxPackets);
  return group;
}
blx::TreeItem C3DTabViewBar::InsertSequenceListNode(blx::TreeItem parent) { return AddFixed(parent, kNodeSequences); }
blx::TreeItem C3DTabViewBar::InsertSequenceNode(blx::TreeItem parent, const std::string& text) {
  return AddNamed(parent, kNodeSequence, text);
}
blx::TreeItem C3DTabViewBar::InsertModAdvRootNode(blx::TreeItem parent) { return AddFixed(parent, kNodeModAdvSets); }
blx::TreeItem C3DTabViewBar::InsertModAdvNode(blx::TreeItem parent, const std::string& text) {
  blx::TreeItem set = AddNamed(parent, kNodeModAdvSet, text);
  AddFixed(set, kNodeModAdvRead);
  AddFixed(set, kNodeModAdvWrite);
  return set;
}
// Family 2 gets no module node and the caller receives 0. Family 0 gets two fixed children under
// the module, any other family a module node alone.
blx::TreeItem C3DTabViewBar::InsertModuleNode(blx::TreeItem parent, const std::string& text, int family) {
  if (family == 2) return 0;
  blx::TreeItem module = AddNamed(parent, kNodeModule, text);
  if (module && family == 0) {
    AddFixed(module, kNodeModuleCom1);
    AddFixed(module, kNodeModuleCom2);
  }
  return module;
}
blx::TreeItem C3DTabViewBar::InsertHistoryNode(blx::TreeItem parent) {
  blx::TreeItem history = AddFixed(parent, kNodeHistory);
  AddFixed(history, kNodeHistoryCom1);
  AddFixed(history, kNodeHistoryCom2);
  return history;
}

void C3DTabViewBar::SetNodeText(blx::TreeItem node, const std::string& text) {
  if (node) m_tree->SetItemText(ItemOf(node), NameText(text));
}

// The file name is already UTF-8 and must not pass through NameText, which would decode it by the
// language's code page.
void C3DTabViewBar::SetProjectTitle(blx::TreeItem root, const std::string& fileName) {
  if (root) m_tree->SetItemText(ItemOf(root), wxString::FromUTF8(fileName));
}

void C3DTabViewBar::DeleteNode(blx::TreeItem node) {
  if (!node) return;
  const wxTreeItemId item = ItemOf(node);
  // The tree would hand a selection that goes with the node to the node
  // before it, for a project's root the root of another project, whose
  // window would then come to the front. The selection stays with this
  // project instead: its root made again takes it.
  bool selectionGoes = false;
  // Climbing from the selection to the top finds the node whether it is selected itself or holds
  // the selected node somewhere below it.
  for (wxTreeItemId i = m_tree->GetSelection(); i.IsOk(); i = m_tree->GetItemParent(i)) {
    if (i == item) selectionGoes = true;
  }
  if (selectionGoes && NodeType(item) == kNodeProject) {
    m_reselectFrame = FrameOf(item);
    m_tree->Unselect();
  }
  if (NodeType(item) == kNodeProject && m_tree->GetItemParent(item) == m_tree->GetRootItem()) {
    std::size_t index = 0;
    // The count of earlier siblings is the index InsertItem takes: a root with two before it has
    // index 2.
    for (wxTreeItemId i = m_tree->GetPrevSibling(item); i.IsOk(); i = m_tree->GetPrevSibling(i)) ++index;
    // The frame has to be read before the Delete below, which frees the item data and the whole
    // subtree; handles to those nodes are dead afterwards.
    m_rootPlace = {FrameOf(item), index};
  }
  m_tree->Delete(item);
}

// The two are checked apart because they can name different projects: each deleted root overwrites
// the place, but only one that held the selection sets the reselection.
void C3DTabViewBar::ForgetFrame(blx::FrameHandle frame) {
  if (m_rootPlace.frame == frame) m_rootPlace = {};
  if (m_reselectFrame == frame) m_reselectFrame = 0;
}

void C3DTabViewBar::SelectRootNode(blx::TreeItem root) { SelectNode(root); }

// SelectItem sends its change event before it returns, so raising the flag around this one call is
// enough for OnSelChanged to ignore it.
void C3DTabViewBar::SelectQuietly(const wxTreeItemId& item) {
  ThawAfterBuild();
  m_quiet = true;
  m_tree->SelectItem(item);
  m_quiet = false;
}

// With nothing selected, FrameOf gives 0, which differs from a real frame, and the root is
// selected.
void C3DTabViewBar::ShowProjectOf(blx::FrameHandle frame, blx::TreeItem root) {
  if (!root || FrameOf(m_tree->GetSelection()) == frame) return;
  SelectQuietly(ItemOf(root));
}

// Unlike SelectQuietly, this lets OnSelChanged run, so the project's window comes forward and its
// view may switch.
void C3DTabViewBar::SelectNode(blx::TreeItem node) {
  if (!node) return;
  ThawAfterBuild();
  m_tree->SelectItem(ItemOf(node));
}

void C3DTabViewBar::OnSelChanged(wxTreeEvent& event) {
  if (!m_quiet) ActivateNodeView(event.GetItem());
}

void C3DTabViewBar::ActivateNodeView(const wxTreeItemId& item) {
  blx::FrameHandle frame = FrameOf(item);
  if (!item.IsOk() || !frame) return;
  // Activation comes first because activeProject answers for the window in front; asked earlier,
  // it could name the project that was left.
  if (activateFrame) activateFrame(frame);
  // The focus returns to the tree so that the arrow keys go on moving through its nodes after a
  // window was activated.
  m_tree->SetFocus();
  blx::OpenProject* project = activeProject ? activeProject() : nullptr;
  if (!project) return;
  blx::ProjectParts& parts = project->Parts();
  int type = NodeType(item);
  wxTreeItemId parent = m_tree->GetItemParent(item);
  wxTreeItemId grandparent = parent.IsOk() ? m_tree->GetItemParent(parent) : wxTreeItemId();
  // For a project's root the parent is the hidden root and the grandparent is invalid, which
  // HandleOf turns into 0.
  NodeSelection s = SelectionForNode(parts.records, type, HandleOf(item), HandleOf(parent), HandleOf(grandparent));
  if (s.switchView)
    SwitchViewByNodeType(project->Services().shell, parts.selection, parts.slots, project->Family(), s.listIndex,
                         s.itemIndex, type);
}

bool C3DTabViewBar::ShowNodeMenu(const wxTreeItemId& item, const wxPoint& screen) {
  // The menu's rules and the command it sends are the node's project's:
  // its window comes to the front first.
  if (item.IsOk() && FrameOf(item) && activateFrame) activateFrame(FrameOf(item));
  blx::OpenProject* project = activeProject ? activeProject() : nullptr;
  if (!project || !item.IsOk() || m_tabs->GetSelection() != 0) return false;
  blx::ProjectParts& parts = project->Parts();
  int command = TreeMenuCommandForNode(parts.records, parts.slots, parts.selection.item, NodeType(item));
  // A command of 0 means that this node has no menu at the moment; the project's window has come
  // forward all the same.
  if (!command) return false;
  return ShowTreeContextMenu(project->Services().clipboard, project->Family(), m_catalogue, command, this,
                             ScreenToClient(screen));
}

bool C3DTabViewBar::ShowSelectedNodeMenu() {
  ThawAfterBuild();
  const wxTreeItemId item = m_tree->GetSelection();
  wxRect text;
  // The rectangle is refused for an item that is not visible, and then no menu opens.
  if (!item.IsOk() || !m_tree->GetBoundingRect(item, text, true)) return false;
  return ShowNodeMenu(item, qrv::ItemMenuPoint(*m_tree, text));
}

void C3DTabViewBar::OnContextMenu(wxContextMenuEvent& event) {
  wxPoint screen = event.GetPosition();
  // A menu asked for by key may come without a position, leaving nothing to hit-test; the key
  // binding made in the constructor serves that case through ShowSelectedNodeMenu.
  if (screen == wxDefaultPosition) return;
  ThawAfterBuild();
  int flags = 0;
  // A click on empty ground gives an invalid item, for which ShowNodeMenu returns false without
  // activating a window.
  wxTreeItemId item = m_tree->HitTest(m_tree->ScreenToClient(screen), flags);
  ShowNodeMenu(item, screen);
}

std::string C3DTabViewBar::PathOf(const wxTreeItemId& item) const {
  std::string path;
  // Each step puts the parent's text in front, and the hidden root is left out, so a path begins
  // with the project's text.
  for (wxTreeItemId i = item; i.IsOk() && i != m_tree->GetRootItem(); i = m_tree->GetItemParent(i)) {
    path = m_tree->GetItemText(i).utf8_string() + (path.empty() ? "" : "/" + path);
  }
  return path;
}

// Descends one level per part and takes the first sibling whose text matches. "P/G" looks for "P"
// among the projects, then for "G" among its children; a part not found gives an invalid item.
wxTreeItemId C3DTabViewBar::FindByPath(const std::string& path) const {
  wxTreeItemId at = m_tree->GetRootItem();
  std::size_t start = 0;
  // The "<=" lets an empty part be looked up too, for an empty path or after a closing slash; it
  // matches only a node with empty text.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    wxTreeItemIdValue cookie;
    wxTreeItemId found;
    for (wxTreeItemId c = m_tree->GetFirstChild(at, cookie); c.IsOk(); c = m_tree->GetNextChild(at, cookie)) {
      if (m_tree->GetItemText(c).utf8_string() == part) {
        found = c;
        break;
      }
    }
    if (!found.IsOk()) return {};
    at = found;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

// Writes children depth first, two spaces per level. The item passed in is not written itself, so
// projects stand at depth 0.
void C3DTabViewBar::DumpNode(const wxTreeItemId& item, int depth, std::string& out) const {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = m_tree->GetFirstChild(item, cookie); c.IsOk(); c = m_tree->GetNextChild(item, cookie)) {
    out += std::string(2 * depth, ' ') + std::to_string(NodeType(c)) + " " +
           m_tree->GetItemText(c).utf8_string() + (m_tree->IsBold(c) ? " [bold]" : "") +
           (m_tree->ItemHasChildren(c) && m_tree->IsExpanded(c) ? " [expanded]" : "") + "\n";
    DumpNode(c, depth + 1, out);
  }
}

std::string C3DTabViewBar::Dump() const {
  std::string out;
  DumpNode(m_tree->GetRootItem(), 0, out);
  return out;
}

}  // namespace blxui
