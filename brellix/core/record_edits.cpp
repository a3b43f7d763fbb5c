// Adds, the limits they check and the group-list byte budget.
#include "brellix/core/record_edits.h"

#include <memory>

#include "brellix/core/free_names.h"
#include "brellix/core/record_serializers.h"
#include "brellix/core/services.h"
#include "platform/archive.h"

namespace blx {

namespace {

// Adds new records to the project, filled with defaults and with values carried on from the record
// before. An add checks its limits first, then builds the record, names it and places its tree
// node where it has one, and only then hands it to the list and raises the modified flag. Refusals
// are mostly reported through the notifier. Adds inside a group list also pass a byte budget, for
// which the list's groups are stored to memory and measured; that size is kept in m_measuredSize,
// so measuring must come before ExceedsBudget.
constexpr int kGroupsPerList = 1000;
// The messages quote these limits as literal text, so a changed value needs its message changed as
// well.
constexpr int kCommandsPerGroup = 1000;
constexpr int kPacketsPerGroup = 1000;
constexpr int kItemsPerPacket = 32;
// Lower than the kTableRows that the description lookups allow; LoadProject cuts a larger stored
// count to the same 32.
constexpr int kBACnetRowsByAdd = 32;

// An unknown family gets the limit 0, so an add that checks against it is refused even on an empty
// list.
int FamilyLimit(int family, int kesto, int orunel, int ilkara) {
  switch (family) {
    case kKesto: return kesto;
    case kOrunel: return orunel;
    case kIlkara: return ilkara;
    default: return 0;
  }
}

}  // namespace

int RecordEdits::ModuleLimit() const { return FamilyLimit(m_records.Family(), 8, 68, 32); }

int RecordEdits::GroupListLimit() const { return FamilyLimit(m_records.Family(), 8, 68, 68); }

// Also the limit for BACnet maps and Modbus-advanced sets, so a change here moves all three.
int RecordEdits::SequenceLimit() const { return FamilyLimit(m_records.Family(), 16, 136, 136); }

namespace {

// The length of the group list's groups as stored.
std::int32_t MeasureGroups(GroupList& list) {
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  for (Group& group : ListIn<GroupKind>(list)) SerializeGroupBody(group, ar);
  return static_cast<std::int32_t>(writer.Bytes().size());
}

}  // namespace

void RecordEdits::UpdateGroupListSize(int gl) {
  if (GroupList* list = m_records.GroupLists().Get(gl)) NoteGroupListSize(gl, MeasureGroups(*list));
}

// Keeps the size twice: in the list's own ByteSize, and in m_measuredSize, which holds only the
// list measured last. An unknown list changes neither.
void RecordEdits::NoteGroupListSize(int gl, std::int32_t size) {
  GroupList* list = m_records.GroupLists().Get(gl);
  if (!list) return;
  m_measuredSize = size;
  list->ByteSize = size;
}

bool RecordEdits::WouldExceedGroupListBudget(int gl, int kind) {
  UpdateGroupListSize(gl);
  return ExceedsBudget(kind);
}

// Judges the list measured last. The increments are the bytes reckoned for one new record.
// Reaching the budget exactly is allowed: if it is the 30720 the messages quote, a group fits at
// 30678 bytes (30678 + 42 = 30720) but not at 30679. An unknown kind never exceeds.
bool RecordEdits::ExceedsBudget(int kind) const {
  int increment = 0;
  switch (kind) {
    case kBudgetGroup: increment = 42; break;
    case kBudgetCommand: increment = 20; break;
    case kBudgetTx:
    case kBudgetRx: increment = 36; break;
    case kBudgetItem: increment = 32; break;
    default: return false;
  }
  return m_measuredSize + increment > kGroupListBudget;
}

// Measures on the first call and reuses that size afterwards, which spares storing the list for
// every kind asked about. The size is not refreshed, so one object serves only as long as the
// groups stay unchanged.
bool GroupListBudget::WouldExceed(int kind) {
  if (!m_size) {
    GroupList* list = m_edits.m_records.GroupLists().Get(m_list);
    if (!list) return m_edits.ExceedsBudget(kind);
    m_size = MeasureGroups(*list);
  }
  // Noted on every call because another list may have been measured in between, and ExceedsBudget
  // would then judge that one.
  m_edits.NoteGroupListSize(m_list, *m_size);
  return m_edits.ExceedsBudget(kind);
}

bool RecordEdits::AddModule() {
  // A module never comes without its map: both limits are checked first.
  const int limit = ModuleLimit();
  if (m_records.Modules().Count() >= limit) {
    Message(13, std::to_string(limit));
    return false;
  }
  if (m_records.BACnets().Count() >= SequenceLimit()) {
    Message(13, std::to_string(SequenceLimit()));
    return false;
  }
  auto m = std::make_unique<BLXCOM>();
  // The defaults go in first so that the family's own values below are not overwritten.
  ResetModuleRecord(*m);
  const int family = m_records.Family();
  m->FwVersion = family == kKesto ? 0x100 : 0x1000;
  if (family == kIlkara) {
    m->params.SetWord(kCom1Protocol, 1);
    m->params.SetWord(kCom2Protocol, 1);
  }
  SetFieldText(m->Name, FreeNames(m_records.Modules()).Lowest("BLX Device%d"));
  // Name and node are set before the record is moved into the list, since m is empty after that.
  m->node = Tree().InsertModuleNode(m_nodes.portSetting, FieldText(m->Name), family);
  m_records.Modules().Add(std::move(m));
  // Cannot hit its limit here, as the count of maps was checked above before the module was added.
  AddBACnet();
  SetModifiedFlag();
  return true;
}

bool RecordEdits::AddBACnet() {
  const int limit = SequenceLimit();
  if (m_records.BACnets().Count() >= limit) {
    Message(13, std::to_string(limit));
    return false;
  }
  auto b = std::make_unique<BACnet>();
  ResetBACnetMap(*b);
  SetFieldText(b->Name, FreeNames(m_records.BACnets()).Lowest("BACnet%d"));
  m_records.BACnets().Add(std::move(b));
  SetModifiedFlag();
  return true;
}

bool RecordEdits::AddGroupList() {
  const int limit = GroupListLimit();
  if (m_records.GroupLists().Count() >= limit) {
    Message(75, std::to_string(limit));
    return false;
  }
  auto g = std::make_unique<GroupList>();
  ResetGroupListHead(*g);
  SetFieldText(g->Name, FreeNames(m_records.GroupLists()).Lowest("Group List%d"));
  g->node = Tree().InsertGroupListNode(m_nodes.groupListRoot, FieldText(g->Name));
  m_records.GroupLists().Add(std::move(g));
  SetModifiedFlag();
  return true;
}

// The new group takes an id and a name not yet used in its list; both are worked out before
// Append, while the list holds only the existing groups.
bool RecordEdits::AddGroup(int gl) {
  GroupList* list = m_records.GroupLists().Get(gl);
  if (!list) return false;
  if (WouldExceedGroupListBudget(gl, kBudgetGroup)) {
    Message(45, "30720");
    return false;
  }
  auto groups = m_records.Groups(gl);
  if (groups.Count() >= kGroupsPerList) {
    Message(2, "1000");
    SetModifiedFlag();
    return false;
  }
  auto g = std::make_unique<Group>();
  g->GroupId = FreeNumbers(groups, &Group::GroupId).Take();
  SetFieldText(g->GroupName, FreeNames(groups).Lowest("Group%d"));
  g->node = Tree().InsertGroupNode(list->node, FieldText(g->GroupName));
  groups.Append(std::move(g));
  SetModifiedFlag();
  return true;
}

bool RecordEdits::AddCommand(int gl, int g) {
  // The list is tested first because a missing one could not be measured and the size of another
  // list would decide. Without it the code goes on to message 6.
  if (m_records.GroupLists().Get(gl) && WouldExceedGroupListBudget(gl, kBudgetCommand)) {
    Message(45, "30720");
    return false;
  }
  auto commands = m_records.Commands(gl, g);
  if (!commands) {
    Message(6);
    SetModifiedFlag();
    return false;
  }
  if (commands.Count() >= kCommandsPerGroup) {
    Message(15, "1000");
    SetModifiedFlag();
    return false;
  }
  auto c = std::make_unique<CmdStru>();
  ResetCommandRecord(*c);
  c->CmdNo = FreeNumbers(commands, &CmdStru::CmdNo).Take();
  // Read before Append, when Last is still the previous command. Its type, retry, repeat and time
  // settings carry over; its jumps and packets do not.
  if (const CmdStru* last = commands.Last()) {
    c->CmdType = last->CmdType;
    c->Retry = last->Retry;
    c->Repeat = last->Repeat;
    c->SendWait = last->SendWait;
    c->CmdTimeout = last->CmdTimeout;
  }
  commands.Append(std::move(c));
  SetModifiedFlag();
  return true;
}

bool RecordEdits::AddPacket(int gl, int g, int kind) {
  if (kind != 1 && kind != 2) {
    Message(7);
    SetModifiedFlag();
    return false;
  }
  auto packets = m_records.Packets(gl, g, kind);
  if (!packets) return false;
  if (WouldExceedGroupListBudget(gl, kind == 1 ? kBudgetTx : kBudgetRx)) {
    Message(45, "30720");
    return false;
  }
  if (packets.Count() >= kPacketsPerGroup) {
    Message(kind == 1 ? 8 : 9, "1000");
    SetModifiedFlag();
    return false;
  }
  // Chosen before Add so that the new, still unnamed packet plays no part in the search.
  const std::string name = FreeNames(packets).Lowest(kind == 1 ? "TX Packet%d" : "RX Packet%d");
  packets.Add(std::make_unique<PacketHead>());
  packets.Rename(packets.Count() - 1, name);
  // The group can be dereferenced because a missing one has already ended the method at the empty
  // packet list.
  PacketKind::Recount(*m_records.Groups(gl).Get(g));
  SetModifiedFlag();
  return true;
}

// The list owns the new item; the caller may fill it through the returned pointer but must not
// delete it. Null means the add was refused.
PacketMsg* RecordEdits::AddPacketItem(int gl, int g, int kind, int p) {
  auto items = m_records.PacketItems(gl, g, kind, p);
  if (!items) {
    Message(11);
    SetModifiedFlag();
    return nullptr;
  }
  if (WouldExceedGroupListBudget(gl, kBudgetItem)) {
    Message(45, "30720");
    return nullptr;
  }
  if (items.Count() >= kItemsPerPacket) {
    Message(21, "32");
    SetModifiedFlag();
    return nullptr;
  }
  PacketMsg& item = items.Append(std::make_unique<PacketMsg>());
  SetModifiedFlag();
  return &item;
}

bool RecordEdits::AddSequence() {
  const int limit = SequenceLimit();
  if (m_records.Sequences().Count() >= limit) {
    Message(13, std::to_string(limit));
    return false;
  }
  auto d = std::make_unique<Device>();
  SetFieldText(d->Name, FreeNames(m_records.Sequences()).Lowest("Sequence%d"));
  // Without a root node for sequences the record is still added, with node 0.
  d->node = m_nodes.sequenceList ? Tree().InsertSequenceNode(m_nodes.sequenceList, FieldText(d->Name)) : 0;
  m_records.Sequences().Add(std::move(d));
  SetModifiedFlag();
  return true;
}

// The ids are stored as given; a caller that wants no duplicates asks SequenceHasGroup first.
bool RecordEdits::AddSequenceGroup(int seq, std::uint16_t groupId, std::uint16_t errorGroupId) {
  auto entries = m_records.SequenceEntries(seq);
  if (!entries) {
    Message(14);
    return false;
  }
  auto e = std::make_unique<GID>();
  e->GroupId = groupId;
  e->ErrorGroupId = errorGroupId;
  entries.Append(std::move(e));
  SetModifiedFlag();
  return true;
}

bool RecordEdits::AddModbusAdvance() {
  const int limit = SequenceLimit();
  if (m_records.ModbusAdvances().Count() >= limit) {
    Message(13, std::to_string(limit));
    return false;
  }
  auto m = std::make_unique<ModAdv>();
  ResetModbusAdvanceRecord(*m);
  SetFieldText(m->Name, FreeNames(m_records.ModbusAdvances()).Lowest("Modbus%d"));
  m->node = m_nodes.modAdvRoot ? Tree().InsertModAdvNode(m_nodes.modAdvRoot, FieldText(m->Name)) : 0;
  m_records.ModbusAdvances().Add(std::move(m));
  SetModifiedFlag();
  return true;
}

bool RecordEdits::AddModbusAdvanceItem(int set, int table) {
  ModAdv* m = m_records.ModbusAdvances().Get(set);
  if (!m) {
    Message(14);
    return false;
  }
  if (table < 0 || table > 3) {
    SetModifiedFlag();
    return false;
  }
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  const int i = t.ItemCount;
  if (i >= kTableRows) {
    Message(40, "256");
    SetModifiedFlag();
    return false;
  }
  const auto r = static_cast<std::size_t>(i);
  t.Enabled[r] = 1;
  t.rows[r].length = 1;
  // A further row continues the previous one: same slave and kinds, with the address right behind
  // it. After address 100 with length 10 comes 110; after 9995 with length 5 the sum 10000 is out
  // of range, so 9995 is used again.
  if (i > 0) {
    const ModAdvItem& prev = t.rows[r - 1];
    t.rows[r].slaveId = prev.slaveId;
    t.SlaveKind[r] = t.SlaveKind[r - 1];
    t.SlaveSubKind[r] = t.SlaveSubKind[r - 1];
    const int next = prev.masterAddress + prev.length;
    t.rows[r].masterAddress = static_cast<std::uint16_t>(next < 10000 ? next : prev.masterAddress);
  } else {
    t.rows[r].slaveId = 0;
    t.SlaveKind[0] = 1;
    t.spareWord = 0;
    // Spaces the tables 16 registers apart: 500, 516, 532 and 548 for tables 0 to 3.
    t.StateRegister = static_cast<std::uint16_t>(500 + 16 * table);
  }
  t.ItemCount = static_cast<std::uint16_t>(i + 1);
  SetModifiedFlag();
  return true;
}

bool RecordEdits::AddBACnetObject(int map) {
  BACnet* b = m_records.BACnets().Get(map);
  if (!b) {
    Message(14);
    return false;
  }
  const int i = b->ObjectCount;
  if (i >= kBACnetRowsByAdd) {
    Message(40, "32");
    SetModifiedFlag();
    return false;
  }
  const auto r = static_cast<std::size_t>(i);
  BACnetObject& row = b->rows[r];
  // Clears what an earlier row may have left, since DeleteBACnetObject moves rows up without
  // blanking the old last one.
  row = BACnetObject{};
  if (i > 0) {
    const BACnetObject& prev = b->rows[r - 1];
    row.BlxType = prev.BlxType;
    row.PlcType = prev.PlcType;
    row.ObjLength = prev.ObjLength;
    const int blx = prev.BlxStart + prev.ObjLength;
    // A start of 10 with length 5 is followed by 15. A start of 90 with length 10 would give 100,
    // so the row goes to 94 with length 1.
    if (blx < 95) {
      row.BlxStart = static_cast<std::uint16_t>(blx);
    } else {
      row.BlxStart = 94;
      row.ObjLength = 1;
    }
    const int plc = prev.PlcStart + prev.ObjLength;
    // Uses the previous row's length, not the one possibly cut to 1 above. BlxType 0 leaves a gap
    // of one: 200 with length 5 leads to 206, other types to 205. Sums from 9999 up become 9998.
    row.PlcStart = static_cast<std::uint16_t>(plc < 9999 ? plc + (row.BlxType == 0 ? 1 : 0) : 9998);
  }
  b->ObjectCount = static_cast<std::uint16_t>(i + 1);
  SetModifiedFlag();
  return true;
}

void RecordEdits::Message(int id, const std::string& arg) {
  if (m_hooks.notifier) m_hooks.notifier->Message(id, arg);
}

void RecordEdits::SetModifiedFlag() {
  if (m_hooks.changed) m_hooks.changed();
}

// The tree is not tested for null, unlike the other hooks, so it must be attached before an add
// that inserts a node.
TreeSink& RecordEdits::Tree() { return *m_hooks.tree; }

}  // namespace blx
