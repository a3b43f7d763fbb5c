// C3DTabViewBar: the workspace bar, a notebook with the page "Project"
// holding the project tree (10002). It is the documents' TreeSink: the
// handles it hands out are the tree's own item ids, the item data is the
// project's child frame, a node's image index is its node type.
#pragma once

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>

#include "brellix/core/services.h"
#include "brellix/core/shell/catalogue.h"

namespace blx {
class OpenProject;
}

namespace blxui {

class C3DTabViewBar : public wxPanel, public blx::TreeSink {
 public:
  // codePage: the language's, for the project's names (kept as bytes).
  C3DTabViewBar(wxWindow* parent, const blx::shell::TextCatalogue& catalogue, unsigned codePage);
  unsigned CodePage() const { return m_codePage; }

  wxTreeCtrl* Tree() const { return m_tree; }
  wxNotebook* Tabs() const { return m_tabs; }

  blx::TreeItem InsertProjectNode(blx::FrameHandle frame, const std::string& text) override;
  blx::TreeItem InsertPortSettingNode(blx::TreeItem parent) override;
  blx::TreeItem InsertUdLinkNode(blx::TreeItem parent) override;
  blx::TreeItem InsertGroupListRootNode(blx::TreeItem parent) override;
  blx::TreeItem InsertGroupListNode(blx::TreeItem parent, const std::string& text) override;
  blx::TreeItem InsertGroupNode(blx::TreeItem parent, const std::string& text) override;
  blx::TreeItem InsertSequenceListNode(blx::TreeItem parent) override;
  blx::TreeItem InsertSequenceNode(blx::TreeItem parent, const std::string& text) override;
  blx::TreeItem InsertModAdvRootNode(blx::TreeItem parent) override;
  blx::TreeItem InsertModAdvNode(blx::TreeItem parent, const std::string& text) override;
  blx::TreeItem InsertModuleNode(blx::TreeItem parent, const std::string& text, int family) override;
  blx::TreeItem InsertHistoryNode(blx::TreeItem parent) override;
  void SetNodeText(blx::TreeItem node, const std::string& text) override;
  void SetProjectTitle(blx::TreeItem root, const std::string& fileName) override;
  void DeleteNode(blx::TreeItem node) override;
  void SelectRootNode(blx::TreeItem root) override;
  void SelectNode(blx::TreeItem node);
  // A project window has gone: a root it may make again is not waited for.
  void ForgetFrame(blx::FrameHandle frame);
  // A project's window came to the front: unless the selection already lies
  // in that project, its root is selected. The window keeps the view it
  // shows, so the selection handling does not run.
  void ShowProjectOf(blx::FrameHandle frame, blx::TreeItem root);

  static wxTreeItemId ItemOf(blx::TreeItem handle) { return wxTreeItemId(reinterpret_cast<void*>(handle)); }
  static blx::TreeItem HandleOf(const wxTreeItemId& item) {
    return item.IsOk() ? reinterpret_cast<blx::TreeItem>(item.GetID()) : 0;
  }
  blx::FrameHandle FrameOf(const wxTreeItemId& item) const;
  int NodeType(const wxTreeItemId& item) const { return m_tree->GetItemImage(item); }

  // A project's name (bytes in the language's code page) as window text.
  wxString NameText(const std::string& bytes) const;

  // The node's path of texts from its root, joined by "/".
  std::string PathOf(const wxTreeItemId& item) const;
  wxTreeItemId FindByPath(const std::string& path) const;
  // One line per node, indented by depth: "<type> <text>".
  std::string Dump() const;

  // Runs the selection handling for a node (also used by the test script).
  void ActivateNodeView(const wxTreeItemId& item);
  // The context menu of a node at a screen point; false when it offers none.
  bool ShowNodeMenu(const wxTreeItemId& item, const wxPoint& screen);

  // Activates a project's frame (set by the main frame).
  std::function<void(blx::FrameHandle)> activateFrame;
  // The project of the window in front, whose rules a node's selection and
  // menu follow; null without one (set by the main frame).
  std::function<blx::OpenProject*()> activeProject;

 private:
  blx::TreeItem Add(blx::TreeItem parent, int type, const wxString& text);
  blx::TreeItem AddNamed(blx::TreeItem parent, int type, const std::string& nameBytes) {
    return Add(parent, type, NameText(nameBytes));
  }
  blx::TreeItem AddFixed(blx::TreeItem parent, int type);
  // Nodes come in bursts (a project read, rebuilt or pasted: tens of
  // thousands of them). An unfrozen tree lays out all its nodes again on
  // every expand, so a burst is built frozen and laid out once, when the
  // event loop next turns, or before a selection or hit test needs it.
  void FreezeForBuild();
  void ThawAfterBuild();
  void OnSelChanged(wxTreeEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  // The selected node's menu, as the keys ask for it.
  bool ShowSelectedNodeMenu();
  void DumpNode(const wxTreeItemId& item, int depth, std::string& out) const;
  // Selects a node without the selection handling.
  void SelectQuietly(const wxTreeItemId& item);

  const blx::shell::TextCatalogue& m_catalogue;
  wxNotebook* m_tabs = nullptr;
  wxTreeCtrl* m_tree = nullptr;
  unsigned m_codePage;
  bool m_quiet = false;
  bool m_frozenForBuild = false;  // a selection made here, not by the user: no view switch
  // The window of a project whose root went while it held the selection
  // (the project rebuilds its tree): its new root takes the selection.
  blx::FrameHandle m_reselectFrame = 0;
  // Where the last project root that went stood among the roots: made
  // again for the same window, it comes back there.
  struct RootPlace {
    blx::FrameHandle frame = 0;
    std::size_t index = 0;
  };
  RootPlace m_rootPlace;
};

}  // namespace blxui
