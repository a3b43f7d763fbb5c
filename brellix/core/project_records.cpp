// Counts, fetches, names and finds of the project's records.
#include "brellix/core/project_records.h"

#include "brellix/core/list_access.h"
#include "brellix/core/services.h"

namespace blx {

BLXCOM* ProjectRecords::GetModule(int i) { return At(modules, i); }
GroupList* ProjectRecords::GetGroupList(int i) { return At(groupLists, i); }
Device* ProjectRecords::GetSequence(int i) { return At(sequences, i); }
ModAdv* ProjectRecords::GetModbusAdvance(int i) { return At(modAdvs, i); }
BACnet* ProjectRecords::GetBACnet(int i) { return At(bacnets, i); }

Group* ProjectRecords::GetGroup(int gl, int g) {
  GroupList* list = GetGroupList(gl);
  return list ? At(list->groups, g) : nullptr;
}

CmdStru* ProjectRecords::GetCommand(int gl, int g, int c) {
  Group* group = GetGroup(gl, g);
  return group ? At(group->commands, c) : nullptr;
}

PacketHead* ProjectRecords::GetPacket(int gl, int g, int kind, int p) {
  Group* group = GetGroup(gl, g);
  auto* list = group ? group->Packets(kind) : nullptr;
  return list ? At(*list, p) : nullptr;
}

PacketMsg* ProjectRecords::GetPacketItem(int gl, int g, int kind, int p, int item) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  return packet ? At(packet->items, item) : nullptr;
}

GID* ProjectRecords::GetSequenceEntry(int seq, int entry) {
  Device* d = GetSequence(seq);
  return d ? At(d->entries, entry) : nullptr;
}

int ProjectRecords::GetGroupCount(int gl) {
  GroupList* list = GetGroupList(gl);
  return list ? Count(list->groups) : 0;
}

int ProjectRecords::GetCommandCount(int gl, int g) {
  Group* group = GetGroup(gl, g);
  return group ? Count(group->commands) : -1;
}

int ProjectRecords::GetPacketCount(int gl, int g, int kind) {
  Group* group = GetGroup(gl, g);
  auto* list = group ? group->Packets(kind) : nullptr;
  return list ? Count(*list) : -1;
}

int ProjectRecords::GetPacketItemCount(int gl, int g, int kind, int p) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  if (!packet) {
    Message(11);
    return -1;
  }
  return Count(packet->items);
}

int ProjectRecords::GetSequenceGroupCount(int seq) {
  Device* d = GetSequence(seq);
  return d ? Count(d->entries) : -1;
}

int ProjectRecords::GetBACnetObjectCount(int map) {
  BACnet* b = GetBACnet(map);
  return b ? b->ObjectCount : 0;
}

int ProjectRecords::GetModbusAdvanceItemCount(int set, int table) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3) return 0;
  return m->tables[static_cast<std::size_t>(table)].ItemCount;
}

int ProjectRecords::GetCommandNo(int gl, int g, int c) {
  CmdStru* cmd = GetCommand(gl, g, c);
  return cmd ? cmd->CmdNo : -1;
}

int ProjectRecords::GetCommandJumpNo(int gl, int g, int which, int c) {
  CmdStru* cmd = GetCommand(gl, g, c);
  if (!cmd) return -1;
  if (which == 1) return cmd->SuccessGoto;
  if (which == 2) return cmd->FailGoto;
  return -1;
}

std::uint16_t ProjectRecords::GetGroupId(int gl, int g) {
  Group* group = GetGroup(gl, g);
  return group ? group->GroupId : 0;
}

std::uint16_t ProjectRecords::GetSequenceErrorGroup(int seq, int entry) {
  GID* e = GetSequenceEntry(seq, entry);
  return e ? e->ErrorGroupId : 0;
}

std::uint16_t ProjectRecords::GetModuleSynchId(int rack, int slot) {
  BLXCOM* m = GetModule(FindModuleByPosition(rack, slot, 0));
  return m ? m->SyncId : 0;
}

std::uint16_t ProjectRecords::GetModuleFirmwareWord(int family, int rack, int slot) {
  if (family == kKesto) {
    BLXCOM* m = GetModule(FindModuleBySlot(slot));
    if (m && (m->Model == 0 || m->Model == 1)) return static_cast<std::uint16_t>(m->FwVersion);
    return 0;
  }
  if (family == kOrunel || family == kIlkara) {
    BLXCOM* m = GetModule(FindModuleByPosition(rack, slot, 0));
    if (m && m->Model == 0) return static_cast<std::uint16_t>(m->FwVersion);
  }
  return 0;
}

// --- Names

std::string ProjectRecords::GetModuleName(int i) {
  BLXCOM* m = GetModule(i);
  return m ? FieldText(m->Name) : "Error";
}

std::string ProjectRecords::GetSequenceName(int i) {
  Device* d = GetSequence(i);
  return d ? FieldText(d->Name) : "Error";
}

std::string ProjectRecords::GetModbusAdvanceName(int i) {
  ModAdv* m = GetModbusAdvance(i);
  return m ? FieldText(m->Name) : "Error";
}

std::string ProjectRecords::GetBACnetName(int i) {
  BACnet* b = GetBACnet(i);
  return b ? FieldText(b->Name) : "Error";
}

std::string ProjectRecords::GetGroupListName(int i) {
  GroupList* g = GetGroupList(i);
  return g ? FieldText(g->Name) : std::string();
}

std::string ProjectRecords::GetGroupName(int gl, int g) {
  Group* group = GetGroup(gl, g);
  return group ? FieldText(group->GroupName) : std::string();
}

std::string ProjectRecords::GetPacketName(int gl, int g, int kind, int p) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  return packet ? FieldText(packet->Name) : "Error";
}

std::string ProjectRecords::GetSequenceGroupListName(int seq) {
  Device* d = GetSequence(seq);
  return d ? FieldText(d->GroupListName) : std::string();
}

std::string ProjectRecords::GetGroupNameById(int gl, std::uint16_t id) {
  GroupList* list = GetGroupList(gl);
  if (!list) return {};
  for (auto& g : list->groups) {
    if (g->GroupId == id) return FieldText(g->GroupName);
  }
  return {};
}

std::string ProjectRecords::GetBACnetObjectDesc(int map, int row) {
  BACnet* b = GetBACnet(map);
  if (!b || row < 0 || row >= kTableRows) return "Error";
  return b->desc[static_cast<std::size_t>(row)].Text();
}

std::string ProjectRecords::GetModbusAdvanceItemDesc(int set, int table, int row) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3 || row < 0 || row >= kTableRows) return "Error";
  return m->tables[static_cast<std::size_t>(table)].desc[static_cast<std::size_t>(row)].Text();
}

// --- Finds

namespace {

template <typename T, typename Pred>
int FindFirst(std::vector<std::unique_ptr<T>>& list, Pred pred) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (pred(*list[i])) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int ProjectRecords::FindGroupListByName(const std::string& name) {
  return FindFirst(groupLists, [&](const GroupList& g) { return FieldText(g.Name) == name; });
}

int ProjectRecords::FindModbusAdvanceByName(const std::string& name) {
  return FindFirst(modAdvs, [&](const ModAdv& m) { return FieldText(m.Name) == name; });
}

int ProjectRecords::FindSequenceByGroupListName(const std::string& name) {
  return FindFirst(sequences, [&](const Device& d) { return FieldText(d.GroupListName) == name; });
}

std::uint16_t ProjectRecords::GetGroupIdByName(int gl, const std::string& name) {
  GroupList* list = GetGroupList(gl);
  if (!list) return 0;
  const int i = FindFirst(list->groups, [&](const Group& g) { return FieldText(g.GroupName) == name; });
  return i < 0 ? 0 : list->groups[static_cast<std::size_t>(i)]->GroupId;
}

int ProjectRecords::FindModuleByTreeItem(TreeItem item) {
  return FindFirst(modules, [&](const BLXCOM& r) { return item != 0 && r.node == item; });
}
int ProjectRecords::FindGroupListByTreeItem(TreeItem item) {
  return FindFirst(groupLists, [&](const GroupList& r) { return item != 0 && r.node == item; });
}
int ProjectRecords::FindSequenceByTreeItem(TreeItem item) {
  return FindFirst(sequences, [&](const Device& r) { return item != 0 && r.node == item; });
}
int ProjectRecords::FindModbusAdvanceByTreeItem(TreeItem item) {
  return FindFirst(modAdvs, [&](const ModAdv& r) { return item != 0 && r.node == item; });
}
int ProjectRecords::FindGroupByTreeItem(int gl, TreeItem item) {
  GroupList* list = GetGroupList(gl);
  if (!list) return -1;
  return FindFirst(list->groups, [&](const Group& r) { return item != 0 && r.node == item; });
}

int ProjectRecords::FindModuleByPosition(int rack, int slot, std::uint16_t syncId) {
  return FindFirst(modules, [&](const BLXCOM& r) {
    return r.Rack == rack && r.Slot == slot && (syncId == 0 || r.SyncId == syncId);
  });
}

int ProjectRecords::FindGroupListByPosition(int rack, int slot, std::uint16_t syncId) {
  return FindFirst(groupLists, [&](const GroupList& r) {
    return r.Rack == rack && r.Slot == slot && (syncId == 0 || r.SyncId == syncId);
  });
}

int ProjectRecords::FindSequenceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
  return FindFirst(sequences, [&](const Device& r) {
    return r.Rack == rack && r.Slot == slot && r.Port == port && (syncId == 0 || r.SyncId == syncId);
  });
}

int ProjectRecords::FindModbusAdvanceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
  return FindFirst(modAdvs, [&](const ModAdv& r) {
    return r.Rack == rack && r.Slot == slot && r.Port == port && (syncId == 0 || r.SyncId == syncId);
  });
}

int ProjectRecords::FindBACnetByPosition(int rack, int slot) {
  return FindFirst(bacnets, [&](const BACnet& r) { return r.Rack == rack && r.Slot == slot; });
}

int ProjectRecords::FindModuleBySlot(int slot) {
  return FindFirst(modules, [&](const BLXCOM& r) { return r.Slot == slot; });
}
int ProjectRecords::FindGroupListBySlot(int slot) {
  return FindFirst(groupLists, [&](const GroupList& r) { return r.Slot == slot; });
}
int ProjectRecords::FindBACnetBySlot(int slot) {
  return FindFirst(bacnets, [&](const BACnet& r) { return r.Slot == slot; });
}
int ProjectRecords::FindSequenceBySlotPort(int slot, int port) {
  return FindFirst(sequences, [&](const Device& r) { return r.Slot == slot && r.Port == port; });
}
int ProjectRecords::FindModbusAdvanceBySlotPort(int slot, int port) {
  return FindFirst(modAdvs, [&](const ModAdv& r) { return r.Slot == slot && r.Port == port; });
}

CmdStru* ProjectRecords::FindCommandByNo(int gl, int g, int number) {
  Group* group = GetGroup(gl, g);
  if (!group) return nullptr;
  for (auto& c : group->commands) {
    if (c->CmdNo == number) return c.get();
  }
  return nullptr;
}

int ProjectRecords::GetPacketIndex(int gl, int g, int kind, const PacketHead* packet) {
  Group* group = GetGroup(gl, g);
  auto* list = group ? group->Packets(kind) : nullptr;
  if (!list) return -1;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == packet) return static_cast<int>(i);
  }
  return Count(*list);
}

bool ProjectRecords::HasModbusAdvanceItems(int rack, int slot, int port) {
  ModAdv* m = GetModbusAdvance(FindModbusAdvanceByPosition(rack, slot, port, 0));
  if (!m) return false;
  for (const auto& t : m->tables) {
    for (std::uint8_t e : t.Enabled) {
      if (e != 0) return true;
    }
  }
  return false;
}

}  // namespace blx
