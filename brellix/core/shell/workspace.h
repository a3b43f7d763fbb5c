// The workspace tree's node types and what a node stands for: its fixed
// text, its view, the indices a selection stores and the create command
// its context menu offers while the project's limits allow one more item.
#pragma once

#include <string>

#include "brellix/core/records.h"

namespace blx {
class ProjectRecords;
class ShellServices;
class SlotSummary;
struct Selection;
}

namespace blx::shell {

enum WorkspaceNodeType : int {
  kNodeProject = 0,
  kNodePortSettings = 1,
  kNodeModule = 2,
  kNodeModuleCom1 = 3,
  kNodeModuleCom2 = 4,
  kNodeUdLink = 5,
  kNodeGroupLists = 6,
  kNodeGroupList = 7,
  kNodeGroup = 8,
  kNodeTxPackets = 9,
  kNodeRxPackets = 10,
  kNodeSequences = 12,
  kNodeSequence = 13,
  kNodeModAdvSets = 14,
  kNodeModAdvSet = 15,
  kNodeModAdvRead = 16,
  kNodeModAdvWrite = 17,
  kNodeHistory = 18,
  kNodeHistoryCom1 = 19,
  kNodeHistoryCom2 = 20,
  kNodeTypeCount = 21,
};

// Text of a node that carries no record name: a UI text id (0 = none) and
// the built-in default.
struct FixedNodeText {
  int uiTextId;
  const char* fallback;
};
FixedNodeText FixedNodeTextOf(int type);
// Whether a node of the type starts expanded.
bool NodeStartsExpanded(int type);

// View class of a node type; nullptr where a selection switches no view.
const char* ViewClassName(int type);

struct NodeSelection {
  bool switchView = false;
  int listIndex = -1;
  int itemIndex = -1;
};
// The indices a selected node stands for, from the records' finds.
NodeSelection SelectionForNode(ProjectRecords& records, int type, TreeItem item, TreeItem parent,
                               TreeItem grandparent);

// The create command of a node's context menu; 0 when it offers none (no
// command for the type, or the limit is reached). selectedItem: the
// selection's item, the sequence a sequence node's check reads.
int TreeMenuCommandForNode(ProjectRecords& records, const SlotSummary& slots, int selectedItem, int type);

// Stores the indices, then shows the view of the type in the active child
// frame (reading the slot port settings first for Ilkara packet nodes).
void SwitchViewByNodeType(ShellServices* shell, Selection& selection, SlotSummary& slots, int family,
                          int listIndex, int itemIndex, int type);

}  // namespace blx::shell
