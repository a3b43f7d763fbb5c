// Counts, fetches, names and finds of the project's records.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/list_access.h"

namespace blx {

// Lookups below hand in the result of a find unchecked, -1 included, and then test for null, so an
// index outside the list has to come back as null here.
BLXCOM* CBrellixDoc::GetModule(int i) { return At(m_records.modules, i); }
GroupList* CBrellixDoc::GetGroupList(int i) { return At(m_records.groupLists, i); }
Device* CBrellixDoc::GetSequence(int i) { return At(m_records.sequences, i); }
ModAdv* CBrellixDoc::GetModbusAdvance(int i) { return At(m_records.modAdvs, i); }
BACnet* CBrellixDoc::GetBACnet(int i) { return At(m_records.bacnets, i); }

// The getters nest: each one resolves its parent through the getter above it and gives null as
// soon as a step is missing, so a caller tests only the final pointer.
Group* CBrellixDoc::GetGroup(int gl, int g) {
  GroupList* list = GetGroupList(gl);
  return list ? At(list->groups, g) : nullptr;
}

CmdStru* CBrellixDoc::GetCommand(int gl, int g, int c) {
  Group* group = GetGroup(gl, g);
  return group ? At(group->commands, c) : nullptr;
}

// Null also covers a kind for which the group has no packet list, not just a packet index that
// does not exist.
PacketHead* CBrellixDoc::GetPacket(int gl, int g, int kind, int p) {
  Group* group = GetGroup(gl, g);
  auto* list = group ? group->Packets(kind) : nullptr;
  return list ? At(*list, p) : nullptr;
}

PacketMsg* CBrellixDoc::GetPacketItem(int gl, int g, int kind, int p, int item) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  return packet ? At(packet->items, item) : nullptr;
}

GID* CBrellixDoc::GetSequenceEntry(int seq, int entry) {
  Device* d = GetSequence(seq);
  return d ? At(d->entries, entry) : nullptr;
}

// A missing group list counts as 0 here, while the command, packet and sequence counts below
// answer -1 when their parent is missing.
int CBrellixDoc::GetGroupCount(int gl) {
  GroupList* list = GetGroupList(gl);
  return list ? Count(list->groups) : 0;
}

// -1 says that the group does not exist, 0 that it has no commands. A loop up to the count runs
// zero times in both cases, but a sum or an allocation must test for -1 first.
int CBrellixDoc::GetCommandCount(int gl, int g) {
  Group* group = GetGroup(gl, g);
  return group ? Count(group->commands) : -1;
}

int CBrellixDoc::GetPacketCount(int gl, int g, int kind) {
  Group* group = GetGroup(gl, g);
  auto* list = group ? group->Packets(kind) : nullptr;
  return list ? Count(*list) : -1;
}

// Unlike the other counts, this one also tells the user with message 11 when the packet is
// missing, so it does not suit a silent probe for existence.
int CBrellixDoc::GetPacketItemCount(int gl, int g, int kind, int p) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  if (!packet) {
    Message(11);
    return -1;
  }
  return Count(packet->items);
}

int CBrellixDoc::GetSequenceGroupCount(int seq) {
  Device* d = GetSequence(seq);
  return d ? Count(d->entries) : -1;
}

// The count is the number stored in the record, not one worked out from its rows, so code that
// adds or removes rows has to keep ObjectCount in step.
int CBrellixDoc::GetBACnetObjectCount(int map) {
  BACnet* b = GetBACnet(map);
  return b ? b->ObjectCount : 0;
}

// The table number is checked before it is used as an index: 0 to 3 are valid, and anything else
// gives 0, just as a missing set does.
int CBrellixDoc::GetModbusAdvanceItemCount(int set, int table) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3) return 0;
  return m->tables[static_cast<std::size_t>(table)].ItemCount;
}

int CBrellixDoc::GetCommandNo(int gl, int g, int c) {
  CmdStru* cmd = GetCommand(gl, g, c);
  return cmd ? cmd->CmdNo : -1;
}

// The argument which picks the branch: 1 for the success target, 2 for the failure target. Any
// other value gives -1, as a missing command does.
int CBrellixDoc::GetCommandJumpNo(int gl, int g, int which, int c) {
  CmdStru* cmd = GetCommand(gl, g, c);
  if (!cmd) return -1;
  if (which == 1) return cmd->SuccessGoto;
  if (which == 2) return cmd->FailGoto;
  return -1;
}

// 0 stands for a missing group, so a caller cannot tell it from a group whose stored id is 0.
std::uint16_t CBrellixDoc::GetGroupId(int gl, int g) {
  Group* group = GetGroup(gl, g);
  return group ? group->GroupId : 0;
}

std::uint16_t CBrellixDoc::GetSequenceErrorGroup(int seq, int entry) {
  GID* e = GetSequenceEntry(seq, entry);
  return e ? e->ErrorGroupId : 0;
}

// The 0 passed as sync id makes the find accept any module at the position. When none is there,
// its -1 goes through GetModule and ends as id 0.
std::uint16_t CBrellixDoc::GetModuleSynchId(int rack, int slot) {
  BLXCOM* m = GetModule(FindModuleByPosition(rack, slot, 0));
  return m ? m->SyncId : 0;
}

// The family decides how the module is found and which models count: Kesto goes by slot alone and
// takes models 0 and 1, Orunel and Ilkara go by rack and slot and take model 0 only. Everything
// else gives 0, and the cast keeps just the low 16 bits of the version.
std::uint16_t CBrellixDoc::GetModuleFirmwareWord(int family, int rack, int slot) {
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

std::string CBrellixDoc::GetModuleName(int i) {
  // "Error" marks a missing record in the name getters for modules, sequences, Modbus and BACnet
  // records and packets. Those for group lists and groups give an empty string instead, so a
  // caller must know which one to test for.
  BLXCOM* m = GetModule(i);
  return m ? FieldText(m->Name) : "Error";
}

std::string CBrellixDoc::GetSequenceName(int i) {
  Device* d = GetSequence(i);
  return d ? FieldText(d->Name) : "Error";
}

std::string CBrellixDoc::GetModbusAdvanceName(int i) {
  ModAdv* m = GetModbusAdvance(i);
  return m ? FieldText(m->Name) : "Error";
}

std::string CBrellixDoc::GetBACnetName(int i) {
  BACnet* b = GetBACnet(i);
  return b ? FieldText(b->Name) : "Error";
}

std::string CBrellixDoc::GetGroupListName(int i) {
  GroupList* g = GetGroupList(i);
  return g ? FieldText(g->Name) : std::string();
}

std::string CBrellixDoc::GetGroupName(int gl, int g) {
  Group* group = GetGroup(gl, g);
  return group ? FieldText(group->GroupName) : std::string();
}

std::string CBrellixDoc::GetPacketName(int gl, int g, int kind, int p) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  return packet ? FieldText(packet->Name) : "Error";
}

std::string CBrellixDoc::GetSequenceGroupListName(int seq) {
  Device* d = GetSequence(seq);
  return d ? FieldText(d->GroupListName) : std::string();
}

// Searches by the stored id, not by position in the list. With duplicate ids the first group wins,
// and 0 gets no special treatment: it matches a group whose id is 0.
std::string CBrellixDoc::GetGroupNameById(int gl, std::uint16_t id) {
  GroupList* list = GetGroupList(gl);
  if (!list) return {};
  for (auto& g : list->groups) {
    if (g->GroupId == id) return FieldText(g->GroupName);
  }
  return {};
}

// The row is checked against the size of the table and not against ObjectCount, so the description
// of a row beyond those in use can be read too.
std::string CBrellixDoc::GetBACnetObjectDesc(int map, int row) {
  BACnet* b = GetBACnet(map);
  if (!b || row < 0 || row >= kTableRows) return "Error";
  return b->desc[static_cast<std::size_t>(row)].Text();
}

std::string CBrellixDoc::GetModbusAdvanceItemDesc(int set, int table, int row) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3 || row < 0 || row >= kTableRows) return "Error";
  return m->tables[static_cast<std::size_t>(table)].desc[static_cast<std::size_t>(row)].Text();
}

// The position in the table is the code, so a new name must go into its own slot and not shift the
// others: 7 gives "Kesto FQ" and 32 "Kesto WG8". Null slots such as 0 and 22, like codes outside 0
// to 35, fall back to "Kesto PLC".
std::string GetKestoModelName(int code) {
  static const char* const kNames[36] = {
      nullptr,       "Kesto QB",    "Kesto ZD",   "Kesto UW",    "Kesto GJ",     "Kesto JQ",
      "Kesto NZ",    "Kesto FQ",    "Kesto RZ",   "Kesto TJ",    "Kesto GJ7-R",  "Kesto GJ7",
      "Kesto WG7",   "Kesto QB7",   "Kesto ZD7",  "Kesto RZ7",   "Kesto TJ7",    "Kesto GJ8-R",
      "Kesto GJ8",   "Kesto NZ7",   "Kesto 26RD", "Kesto YN",    nullptr,        "Kesto WG7-N",
      "Kesto UW8-6Q", "Kesto UW9",  "Kesto YN7",  nullptr,       nullptr,        nullptr,
      nullptr,       nullptr,       "Kesto WG8",  "Kesto QB8",   "Kesto TJ8",    "Kesto RZ8"};
  if (code < 0 || code >= 36 || kNames[code] == nullptr) return "Kesto PLC";
  return kNames[code];
}

// Types 5, 6 and 7 have as many slots as 1, 2 and 3. Type 4 is not listed and gets 0 like any
// unknown type, so a loop over the slots does nothing.
int GetRackSlotCount(int rackType) {
  switch (rackType) {
    case 0: return 12;
    case 1: case 5: return 8;
    case 2: case 6: return 6;
    case 3: case 7: return 4;
    default: return 0;
  }
}

// --- Finds

namespace {

// The finds below that give an index rest on this: the lowest matching index wins when records are
// duplicated, and -1 means none. Each entry is dereferenced unchecked, so the lists must not hold
// null pointers.
template <typename T, typename Pred>
int FindFirst(std::vector<std::unique_ptr<T>>& list, Pred pred) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (pred(*list[i])) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// The whole text has to match, case included.
int CBrellixDoc::FindGroupListByName(const std::string& name) {
  return FindFirst(m_records.groupLists, [&](const GroupList& g) { return FieldText(g.Name) == name; });
}

int CBrellixDoc::FindModbusAdvanceByName(const std::string& name) {
  return FindFirst(m_records.modAdvs, [&](const ModAdv& m) { return FieldText(m.Name) == name; });
}

int CBrellixDoc::FindSequenceByGroupListName(const std::string& name) {
  return FindFirst(m_records.sequences, [&](const Device& d) { return FieldText(d.GroupListName) == name; });
}

// 0 means either that the group list is missing or that no group carries the name.
std::uint16_t CBrellixDoc::GetGroupIdByName(int gl, const std::string& name) {
  GroupList* list = GetGroupList(gl);
  if (!list) return 0;
  const int i = FindFirst(list->groups, [&](const Group& g) { return FieldText(g.GroupName) == name; });
  return i < 0 ? 0 : list->groups[static_cast<std::size_t>(i)]->GroupId;
}

// An item of 0 never matches. Without that test it would find the first record whose node is 0.
int CBrellixDoc::FindModuleByTreeItem(TreeItem item) {
  return FindFirst(m_records.modules, [&](const BLXCOM& r) { return item != 0 && r.node == item; });
}
int CBrellixDoc::FindGroupListByTreeItem(TreeItem item) {
  return FindFirst(m_records.groupLists, [&](const GroupList& r) { return item != 0 && r.node == item; });
}
int CBrellixDoc::FindSequenceByTreeItem(TreeItem item) {
  return FindFirst(m_records.sequences, [&](const Device& r) { return item != 0 && r.node == item; });
}
int CBrellixDoc::FindModbusAdvanceByTreeItem(TreeItem item) {
  return FindFirst(m_records.modAdvs, [&](const ModAdv& r) { return item != 0 && r.node == item; });
}
int CBrellixDoc::FindGroupByTreeItem(int gl, TreeItem item) {
  GroupList* list = GetGroupList(gl);
  if (!list) return -1;
  return FindFirst(list->groups, [&](const Group& r) { return item != 0 && r.node == item; });
}

// A syncId of 0 matches any module at the rack and slot. Any other value must match as well, so a
// position whose module has a different id gives -1. The other finds by position that take a
// syncId follow the same rule.
int CBrellixDoc::FindModuleByPosition(int rack, int slot, std::uint16_t syncId) {
  return FindFirst(m_records.modules, [&](const BLXCOM& r) {
    return r.Rack == rack && r.Slot == slot && (syncId == 0 || r.SyncId == syncId);
  });
}

int CBrellixDoc::FindGroupListByPosition(int rack, int slot, std::uint16_t syncId) {
  return FindFirst(m_records.groupLists, [&](const GroupList& r) {
    return r.Rack == rack && r.Slot == slot && (syncId == 0 || r.SyncId == syncId);
  });
}

int CBrellixDoc::FindSequenceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
  return FindFirst(m_records.sequences, [&](const Device& r) {
    return r.Rack == rack && r.Slot == slot && r.Port == port && (syncId == 0 || r.SyncId == syncId);
  });
}

int CBrellixDoc::FindModbusAdvanceByPosition(int rack, int slot, int port, std::uint16_t syncId) {
  return FindFirst(m_records.modAdvs, [&](const ModAdv& r) {
    return r.Rack == rack && r.Slot == slot && r.Port == port && (syncId == 0 || r.SyncId == syncId);
  });
}

int CBrellixDoc::FindBACnetByPosition(int rack, int slot) {
  return FindFirst(m_records.bacnets, [&](const BACnet& r) { return r.Rack == rack && r.Slot == slot; });
}

// Looks at the slot only: with modules in several racks, the first one in list order with this
// slot is returned, whatever its rack.
int CBrellixDoc::FindModuleBySlot(int slot) {
  return FindFirst(m_records.modules, [&](const BLXCOM& r) { return r.Slot == slot; });
}
int CBrellixDoc::FindGroupListBySlot(int slot) {
  return FindFirst(m_records.groupLists, [&](const GroupList& r) { return r.Slot == slot; });
}
int CBrellixDoc::FindBACnetBySlot(int slot) {
  return FindFirst(m_records.bacnets, [&](const BACnet& r) { return r.Slot == slot; });
}
int CBrellixDoc::FindSequenceBySlotPort(int slot, int port) {
  return FindFirst(m_records.sequences, [&](const Device& r) { return r.Slot == slot && r.Port == port; });
}
int CBrellixDoc::FindModbusAdvanceBySlotPort(int slot, int port) {
  return FindFirst(m_records.modAdvs, [&](const ModAdv& r) { return r.Slot == slot && r.Port == port; });
}

// The number is the stored CmdNo and not the index that GetCommand takes. The group keeps
// ownership of the command, so the pointer is good only while the command stays in the group.
CmdStru* CBrellixDoc::FindCommandByNo(int gl, int g, int number) {
  Group* group = GetGroup(gl, g);
  if (!group) return nullptr;
  for (auto& c : group->commands) {
    if (c->CmdNo == number) return c.get();
  }
  return nullptr;
}

// Compares addresses, not contents, so an equal copy of a packet is not found. A packet that is
// not in the list gives the list's count, one past the last index, while -1 means there is no
// list: check for both before using the result as an index.
int CBrellixDoc::GetPacketIndex(int gl, int g, int kind, const PacketHead* packet) {
  Group* group = GetGroup(gl, g);
  auto* list = group ? group->Packets(kind) : nullptr;
  if (!list) return -1;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == packet) return static_cast<int>(i);
  }
  return Count(*list);
}

}  // namespace blx
