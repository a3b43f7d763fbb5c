#include "brellix/core/shell/workspace.h"

#include "brellix/core/brellix_doc.h"

namespace blx::shell {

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

NodeSelection SelectionForNode(CBrellixDoc& doc, int type, TreeItem item, TreeItem parent,
                               TreeItem grandparent) {
  NodeSelection s;
  s.switchView = ViewClassName(type) != nullptr;
  switch (type) {
    case kNodeModule: s.itemIndex = doc.Parts().records.Modules().FindByTreeItem(item); break;
    case kNodeModuleCom1:
    case kNodeModuleCom2: s.itemIndex = doc.Parts().records.Modules().FindByTreeItem(parent); break;
    case kNodeGroupList: s.listIndex = doc.Parts().records.GroupLists().FindByTreeItem(item); break;
    case kNodeGroup:
    case kNodeTxPackets:
    case kNodeRxPackets: {
      bool own = type == kNodeGroup;
      int gl = doc.Parts().records.GroupLists().FindByTreeItem(own ? parent : grandparent);
      int group = doc.Parts().records.Groups(gl).FindByTreeItem(own ? item : parent);
      if (group != -1) {
        s.listIndex = gl;
        s.itemIndex = group;
      }
      break;
    }
    case kNodeSequence: s.itemIndex = doc.Parts().records.Sequences().FindByTreeItem(item); break;
    case kNodeModAdvSet: s.itemIndex = doc.Parts().records.ModbusAdvances().FindByTreeItem(item); break;
    case kNodeModAdvRead:
    case kNodeModAdvWrite: s.itemIndex = doc.Parts().records.ModbusAdvances().FindByTreeItem(parent); break;
    default: break;
  }
  return s;
}

namespace {

// Limit of a counted node by series: Kesto a fixed number, the rack
// families by the slots the hardware configuration marks.
int Limit(CBrellixDoc& doc, int kesto, int slotFactor, bool ilkaraToo) {
  switch (doc.Family()) {
    case 0: return kesto;
    case 1: return slotFactor * doc.Parts().slots.CountUsedSlots();
    case 2: return ilkaraToo ? slotFactor * doc.Parts().slots.CountUsedSlots() : 0;
    default: return 0;
  }
}

bool SequenceMayTakeAnotherGroup(CBrellixDoc& doc) {
  // The check reads the document's selected sequence, not the clicked one.
  int seq = doc.Parts().selection.item;
  if (seq < 0 || seq >= doc.Parts().records.Sequences().Count()) return false;
  std::string name = doc.Parts().records.GetSequenceGroupListName(seq);
  if (name.empty()) return false;
  int gl = doc.Parts().records.GroupLists().FindByName(name);
  if (gl < 0) return false;
  return doc.Parts().records.SequenceEntries(seq).Count() < doc.Parts().records.Groups(gl).Count();
}

}  // namespace

int TreeMenuCommandForNode(CBrellixDoc& doc, int type) {
  switch (type) {
    case kNodeProject: return 10100;
    case kNodePortSettings:
      return doc.Parts().records.Modules().Count() < Limit(doc, 8, 1, false) ? 10101 : 0;
    case kNodeGroupLists:
      return doc.Parts().records.GroupLists().Count() < Limit(doc, 8, 1, true) ? 10102 : 0;
    case kNodeGroupList: return 10103;
    case kNodeGroup: return 10104;
    case kNodeTxPackets: return 10105;
    case kNodeRxPackets: return 10106;
    case kNodeSequences:
      return doc.Parts().records.Sequences().Count() < Limit(doc, 16, 2, false) ? 10107 : 0;
    case kNodeSequence: return SequenceMayTakeAnotherGroup(doc) ? 10108 : 0;
    case kNodeModAdvSets:
      return doc.Parts().records.ModbusAdvances().Count() < Limit(doc, 16, 2, false) ? 10109 : 0;
    case kNodeHistory: return 10116;
    default: return 0;
  }
}

void SwitchViewByNodeType(CBrellixDoc& doc, int listIndex, int itemIndex, int type) {
  doc.Parts().selection = {listIndex, itemIndex};
  ShellServices* shell = doc.Services().shell;
  if (!shell || !shell->MainFrame()) return;
  FrameHandle frame = shell->ActiveChildFrame();
  if (!frame) return;
  if (!ViewClassName(type)) return;
  if ((type == kNodeTxPackets || type == kNodeRxPackets) && doc.Family() == 2) {
    doc.Parts().slots.ReadSlotPortSettings(doc.Parts().selection.list);
  }
  shell->SwitchView(frame, type);
}

}  // namespace blx::shell
