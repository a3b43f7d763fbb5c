// Counts, fetches, names and finds of the project's records that reach
// beyond one list's own operations.
#include "brellix/core/project_records.h"

#include "brellix/core/services.h"

namespace blx {

// Looks up records by walking down from list to list: the methods fetch a record by index,
// position or number and hand back a value, a name or an index. A step that finds nothing gives a
// null pointer, which is tested before use, and the method then answers with a fixed value such as
// 0, -1, an empty string or "Error". No record is changed here, though FindCommandByNo hands out a
// pointer through which its caller can do so.
RecordList<PacketKind> ProjectRecords::Packets(int gl, int g, int kind) {
  return PacketsIn(Groups(gl).Get(g), kind, m_hooks);
}

int ProjectRecords::GetPacketItemCount(int gl, int g, int kind, int p) {
  auto items = PacketItems(gl, g, kind, p);
  if (!items) {
    HookMessage(m_hooks, 11);
    return -1;
  }
  return items.Count();
}

int ProjectRecords::GetBACnetObjectCount(int map) {
  BACnet* b = BACnets().Get(map);
  return b ? b->ObjectCount : 0;
}

int ProjectRecords::GetModbusAdvanceItemCount(int set, int table) {
  ModAdv* m = ModbusAdvances().Get(set);
  if (!m || table < 0 || table > 3) return 0;
  return m->tables[static_cast<std::size_t>(table)].ItemCount;
}

int ProjectRecords::GetCommandNo(int gl, int g, int c) {
  CmdStru* cmd = Commands(gl, g).Get(c);
  return cmd ? cmd->CmdNo : -1;
}

// Picks the success target for which 1 and the fail target for which 2. A result of -1 means no
// such command or another which, while 0 is a stored value that ResolveCommandJumps takes as no
// jump.
int ProjectRecords::GetCommandJumpNo(int gl, int g, int which, int c) {
  CmdStru* cmd = Commands(gl, g).Get(c);
  if (!cmd) return -1;
  if (which == 1) return cmd->SuccessGoto;
  if (which == 2) return cmd->FailGoto;
  return -1;
}

std::uint16_t ProjectRecords::GetGroupId(int gl, int g) {
  Group* group = Groups(gl).Get(g);
  return group ? group->GroupId : 0;
}

std::uint16_t ProjectRecords::GetSequenceErrorGroup(int seq, int entry) {
  GID* e = SequenceEntries(seq).Get(entry);
  return e ? e->ErrorGroupId : 0;
}

std::uint16_t ProjectRecords::GetModuleSynchId(int rack, int slot) {
  BLXCOM* m = Modules().Get(Modules().FindByPosition(rack, slot, 0));
  return m ? m->SyncId : 0;
}

// On kKesto the slot alone finds the module and models 0 and 1 have a word; on the other two
// families rack and slot find it and only model 0 does. Everything else gives 0.
std::uint16_t ProjectRecords::GetModuleFirmwareWord(int family, int rack, int slot) {
  if (family == kKesto) {
    BLXCOM* m = Modules().Get(Modules().FindBySlot(slot));
    if (m && (m->Model == 0 || m->Model == 1)) return static_cast<std::uint16_t>(m->FwVersion);
    return 0;
  }
  if (family == kOrunel || family == kIlkara) {
    BLXCOM* m = Modules().Get(Modules().FindByPosition(rack, slot, 0));
    if (m && m->Model == 0) return static_cast<std::uint16_t>(m->FwVersion);
  }
  return 0;
}

// --- Names

std::string ProjectRecords::GetSequenceGroupListName(int seq) {
  Device* d = Sequences().Get(seq);
  return d ? FieldText(d->GroupListName) : std::string();
}

std::string ProjectRecords::GetGroupNameById(int gl, std::uint16_t id) {
  auto groups = Groups(gl);
  return groups.Name(groups.FindFirst([&](const Group& g) { return g.GroupId == id; }));
}

// The row is checked against the size of the table, not against ObjectCount, so a row beyond the
// count still gives its stored text.
std::string ProjectRecords::GetBACnetObjectDesc(int map, int row) {
  BACnet* b = BACnets().Get(map);
  if (!b || row < 0 || row >= kTableRows) return "Error";
  return b->desc[static_cast<std::size_t>(row)].Text();
}

std::string ProjectRecords::GetModbusAdvanceItemDesc(int set, int table, int row) {
  ModAdv* m = ModbusAdvances().Get(set);
  if (!m || table < 0 || table > 3 || row < 0 || row >= kTableRows) return "Error";
  return m->tables[static_cast<std::size_t>(table)].desc[static_cast<std::size_t>(row)].Text();
}

// --- Finds

int ProjectRecords::FindSequenceByGroupListName(const std::string& name) {
  return Sequences().FindFirst([&](const Device& d) { return FieldText(d.GroupListName) == name; });
}

std::uint16_t ProjectRecords::GetGroupIdByName(int gl, const std::string& name) {
  auto groups = Groups(gl);
  const Group* g = groups.Get(groups.FindByName(name));
  return g ? g->GroupId : 0;
}

CmdStru* ProjectRecords::FindCommandByNo(int gl, int g, int number) {
  auto commands = Commands(gl, g);
  return commands.Get(commands.FindFirst([&](const CmdStru& c) { return c.CmdNo == number; }));
}

// Tells two failures apart: -1 when there is no such packet list, the count when the list lacks
// the packet. With three packets, 0 to 2 are hits and 3 is a miss, which is why
// RenumberCommandPackets compares the result with the count.
int ProjectRecords::GetPacketIndex(int gl, int g, int kind, const PacketHead* packet) {
  auto packets = Packets(gl, g, kind);
  if (!packets) return -1;
  const int i = packets.IndexOf(packet);
  return i < 0 ? packets.Count() : i;
}

bool ProjectRecords::HasModbusAdvanceItems(int rack, int slot, int port) {
  ModAdv* m = ModbusAdvances().Get(ModbusAdvances().FindByPosition(rack, slot, port, 0));
  if (!m) return false;
  for (const auto& t : m->tables) {
    // Looks through the whole Enabled column without stopping at ItemCount.
    for (std::uint8_t e : t.Enabled) {
      if (e != 0) return true;
    }
  }
  return false;
}

}  // namespace blx
