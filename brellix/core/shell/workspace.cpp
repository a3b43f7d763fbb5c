/*
 * Holds the rules of the project tree: the fixed node texts, which nodes start open, which view
 * belongs to a node, and which menu it offers. A click is turned into record indices by looking up
 * the tree items of the node or its ancestors. Switching the view then stores the selection and
 * asks the shell for the view. Menu commands that create something are held back once the
 * project's records reach a limit set by its family and, for the rack families, by the slots in
 * use.
 */
#include "brellix/core/shell/workspace.h"

#include "brellix/core/project_parts.h"

namespace blx::shell {

// Types left to the default have no fixed text and get an empty one.
FixedNodeText FixedNodeTextOf(int type) {
  switch (type) {
    case kNodePortSettings: return {51, "COM PORT Setting"};
    case kNodeModuleCom1:
    case kNodeHistoryCom1: return {0, "COM1"};
    case kNodeModuleCom2:
    case kNodeHistoryCom2: return {0, "COM2"};
    case kNodeUdLink: return {52, "UD Link"};
    case kNodeGroupLists: return {178, "Group List"};
    case kNodeTxPackets: return {160, "TX Packet"};
    case kNodeRxPackets: return {161, "RX Packet"};
    case kNodeSequences: return {54, "Sequence List"};
    case kNodeModAdvSets: return {55, "MODBUS Advance"};
    case kNodeModAdvRead: return {57, "Read"};
    case kNodeModAdvWrite: return {58, "Write"};
    case kNodeHistory: return {56, "COM PORT History"};
    default: return {0, ""};
  }
}

bool NodeStartsExpanded(int type) {
  switch (type) {
    case kNodeModuleCom1:
    case kNodeModuleCom2:
    case kNodeModAdvRead:
    case kNodeModAdvWrite:
    case kNodeHistoryCom1:
    case kNodeHistoryCom2: return false;
    default: return true;
  }
}

// The null result is a rule of its own: SelectionForNode and SwitchViewByNodeType both take it to
// mean that the node has no view. A new node type needs an entry here before a click on it can
// change the window. kNodeHistory has none, so its window keeps the view it shows.
const char* ViewClassName(int type) {
  switch (type) {
    case kNodeProject: return "CBrellixView";
    case kNodePortSettings: return "CViewBLXCOMList";
    case kNodeModule: return "CViewBLXCOM";
    case kNodeModuleCom1: return "CViewBLXCOM1";
    case kNodeModuleCom2: return "CViewBLXCOM2";
    case kNodeGroupLists: return "CViewGroupList";
    case kNodeGroupList: return "CViewGroup";
    case kNodeGroup: return "CViewCommand";
    case kNodeTxPackets: return "CViewTXPacket";
    case kNodeRxPackets: return "CViewRXPacket";
    case kNodeSequences: return "CViewDeviceList";
    case kNodeSequence: return "CViewDevice";
    case kNodeModAdvSets: return "CViewModAdvList";
    case kNodeModAdvSet: return "CViewModAdvCnt";
    case kNodeModAdvRead: return "CFormCOMRead";
    case kNodeModAdvWrite: return "CFormCOMWrite";
    case kNodeHistoryCom1: return "CViewHistCOM1";
    case kNodeHistoryCom2: return "CViewHistCOM2";
    default: return nullptr;
  }
}

// The caller passes the clicked item with its parent and grandparent, because fixed child nodes
// such as COM1 or Read have no record of their own. Their index comes from the ancestor that has
// one.
NodeSelection SelectionForNode(ProjectRecords& records, int type, TreeItem item, TreeItem parent,
                               TreeItem grandparent) {
  NodeSelection s;
  s.switchView = ViewClassName(type) != nullptr;
  switch (type) {
    case kNodeModule: s.itemIndex = records.Modules().FindByTreeItem(item); break;
    case kNodeModuleCom1:
    case kNodeModuleCom2: s.itemIndex = records.Modules().FindByTreeItem(parent); break;
    case kNodeGroupList: s.listIndex = records.GroupLists().FindByTreeItem(item); break;
    case kNodeGroup:
    case kNodeTxPackets:
    case kNodeRxPackets: {
      // A group node is itself the group, with the list as its parent. The packet nodes sit one
      // level deeper, so for them the group is the parent and the list the grandparent.
      bool own = type == kNodeGroup;
      int gl = records.GroupLists().FindByTreeItem(own ? parent : grandparent);
      int group = records.Groups(gl).FindByTreeItem(own ? item : parent);
      // Both indices are set together or not at all, so a list is not reported without its group.
      if (group != -1) {
        s.listIndex = gl;
        s.itemIndex = group;
      }
      break;
    }
    case kNodeSequence: s.itemIndex = records.Sequences().FindByTreeItem(item); break;
    case kNodeModAdvSet: s.itemIndex = records.ModbusAdvances().FindByTreeItem(item); break;
    case kNodeModAdvRead:
    case kNodeModAdvWrite: s.itemIndex = records.ModbusAdvances().FindByTreeItem(parent); break;
    default: break;
  }
  return s;
}

namespace {

// Limit of a counted node by series: Kesto a fixed number, the rack
// families by the slots the hardware configuration marks.
int Limit(int family, const SlotSummary& slots, int kesto, int slotFactor, bool ilkaraToo) {
  // With three used slots and a factor of 2, family 1 may have six. A result of 0 means that
  // nothing can be created, as no count is below it.
  switch (family) {
    case 0: return kesto;
    case 1: return slotFactor * slots.CountUsedSlots();
    case 2: return ilkaraToo ? slotFactor * slots.CountUsedSlots() : 0;
    default: return 0;
  }
}

bool SequenceMayTakeAnotherGroup(ProjectRecords& records, int selectedSequence) {
  // The check reads the document's selected sequence, not the clicked one.
  int seq = selectedSequence;
  // Each test guards the lookup after it: the index, then the name, then the list found by that
  // name.
  if (seq < 0 || seq >= records.Sequences().Count()) return false;
  std::string name = records.GetSequenceGroupListName(seq);
  if (name.empty()) return false;
  int gl = records.GroupLists().FindByName(name);
  if (gl < 0) return false;
  // Only the numbers are compared, not which groups are used: three entries against a list of
  // three groups are enough to refuse a fourth.
  return records.SequenceEntries(seq).Count() < records.Groups(gl).Count();
}

}  // namespace

// The result is the number that TreeContextMenu takes, and 0 leads to an empty menu there. Nodes
// with a limit give 0 once it is reached, so the whole menu goes, Paste included.
int TreeMenuCommandForNode(ProjectRecords& records, const SlotSummary& slots, int selectedItem, int type) {
  const int family = records.Family();
  switch (type) {
    case kNodeProject: return 10100;
    case kNodePortSettings:
      return records.Modules().Count() < Limit(family, slots, 8, 1, false) ? 10101 : 0;
    case kNodeGroupLists:
      // The only limit that lets family 2 create anything. Modules, sequences and advance sets
      // pass false and so stay at 0 for it.
      return records.GroupLists().Count() < Limit(family, slots, 8, 1, true) ? 10102 : 0;
    case kNodeGroupList: return 10103;
    case kNodeGroup: return 10104;
    case kNodeTxPackets: return 10105;
    case kNodeRxPackets: return 10106;
    case kNodeSequences:
      return records.Sequences().Count() < Limit(family, slots, 16, 2, false) ? 10107 : 0;
    case kNodeSequence: return SequenceMayTakeAnotherGroup(records, selectedItem) ? 10108 : 0;
    case kNodeModAdvSets:
      return records.ModbusAdvances().Count() < Limit(family, slots, 16, 2, false) ? 10109 : 0;
    case kNodeHistory: return 10116;
    default: return 0;
  }
}

void SwitchViewByNodeType(ShellServices* shell, Selection& selection, SlotSummary& slots, int family,
                          int listIndex, int itemIndex, int type) {
  // Stored before any of the checks, so the selection changes even when there is no window or the
  // node has no view.
  selection = {listIndex, itemIndex};
  if (!shell || !shell->MainFrame()) return;
  FrameHandle frame = shell->ActiveChildFrame();
  if (!frame) return;
  if (!ViewClassName(type)) return;
  // Done before the switch, so that the slot data is read for the newly selected list by the time
  // the packet view is asked for.
  if ((type == kNodeTxPackets || type == kNodeRxPackets) && family == 2) {
    slots.ReadSlotPortSettings(selection.list);
  }
  shell->SwitchView(frame, type);
}

}  // namespace blx::shell
