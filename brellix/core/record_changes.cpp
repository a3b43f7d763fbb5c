// Changes of the project's records that keep them and their cross
// references whole beyond one list's own operations: number checks, packet
// renames and deletes, setters, command links, the rows of maps and tables
// and the moves of the selected tree node's lists.
#include <algorithm>

#include "brellix/core/project_records.h"
#include "brellix/core/record_serializers.h"
#include "brellix/core/services.h"

namespace blx {

namespace {

// Rows in use of a row table whose stored count may exceed its rows.
int UsedRows(int count) { return std::clamp(count, 0, kTableRows); }

}  // namespace

ProjectRecords& ProjectRecords::operator=(ProjectRecords&& other) noexcept {
  // The cast picks the base class assignment, so only the RecordStore part moves and m_hooks is
  // left out on both sides.
  static_cast<RecordStore&>(*this) = std::move(other);
  return *this;
}

// --- Number checks

bool ProjectRecords::IsGroupIdUsed(std::uint16_t id, int gl, int except) {
  auto groups = Groups(gl);
  for (int i = 0; i < groups.Count(); ++i) {
    if (i != except && groups.Get(i)->GroupId == id) return true;
  }
  return false;
}

bool ProjectRecords::IsCommandNoUsed(int gl, int g, int number, int except) {
  auto commands = Commands(gl, g);
  for (int i = 0; i < commands.Count(); ++i) {
    if (i != except && commands.Get(i)->CmdNo == number) return true;
  }
  return false;
}

// Gives the CmdNo of the first command that uses the packet, not its index. The packet number
// counts from 1, as SendPacket and RecvPacket do, so the packet at index 2 is asked for as 3.
int ProjectRecords::FindCommandByPacket(int gl, int g, int kind, int packetNo) {
  for (const CmdStru& c : Commands(gl, g)) {
    const int n = kind == 1 ? c.SendPacket : kind == 2 ? c.RecvPacket : -1;
    if (n == packetNo) return c.CmdNo;
  }
  return -1;
}

bool ProjectRecords::SequenceHasGroup(int seq, std::uint16_t id) {
  return SequenceEntries(seq).FindFirst([&](const GID& e) { return e.GroupId == id; }) >= 0;
}

bool ProjectRecords::SequenceHasErrorGroup(int seq, std::uint16_t id) {
  return SequenceEntries(seq).FindFirst([&](const GID& e) { return e.ErrorGroupId == id; }) >= 0;
}

bool ProjectRecords::RenamePacket(int gl, int g, int kind, int p, const std::string& name) {
  if (kind != 1 && kind != 2) {
    HookMessage(m_hooks, 7);
    return false;
  }
  return Packets(gl, g, kind).Rename(p, name);
}

bool ProjectRecords::SetGroupId(int gl, int g, std::uint16_t id) {
  Group* group = Groups(gl).Get(g);
  // Passing g as the exception lets a group be given the id it already has; an id held by another
  // group of the same list is refused.
  if (!group || IsGroupIdUsed(id, gl, g)) return false;
  group->GroupId = id;
  return true;
}

bool ProjectRecords::SetSequenceGroupListName(int seq, const std::string& name) {
  Device* d = Sequences().Get(seq);
  if (!d) return false;
  SetFieldText(d->GroupListName, name, 31);
  return true;
}

bool ProjectRecords::SetSequenceEntryErrorGroup(int seq, int entry, std::uint16_t id) {
  GID* e = SequenceEntries(seq).Get(entry);
  if (!e) return false;
  e->ErrorGroupId = id;
  return true;
}

// Touches only the rows in use. The value is stored as a byte, so just its low eight bits count.
void ProjectRecords::FillModbusAdvanceEnable(int set, int table, int value) {
  ModAdv* m = ModbusAdvances().Get(set);
  if (!m || table < 0 || table > 3) return;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  for (int r = 0; r < t.UsedRows(); ++r) t.Enabled[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(value);
}

bool ProjectRecords::SetModbusAdvanceItemDesc(int set, int table, int row, const std::string& text) {
  ModAdv* m = ModbusAdvances().Get(set);
  if (!m || table < 0 || table > 3) return false;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  // Only a row in use: a description never lands on a row no view shows.
  if (row < 0 || row >= t.UsedRows()) return false;
  t.desc[static_cast<std::size_t>(row)].Set(text);
  return true;
}

bool ProjectRecords::SetBACnetObjectDesc(int map, int row, const std::string& text) {
  BACnet* b = BACnets().Get(map);
  if (!b || row < 0 || row >= b->UsedRows()) return false;
  b->desc[static_cast<std::size_t>(row)].Set(text);
  HookChanged(m_hooks);
  return true;
}

// Sets the links only; SuccessGoto and FailGoto keep their old numbers until UpdateCommandJumps
// writes them from the links. A number of 0 or less, or one that no command has, clears the link.
void ProjectRecords::SetCommandJumps(int gl, int g, int c, int successNo, int failNo) {
  CmdStru* cmd = Commands(gl, g).Get(c);
  if (!cmd) return;
  cmd->successLink = successNo > 0 ? FindCommandByNo(gl, g, successNo) : nullptr;
  cmd->failLink = failNo > 0 ? FindCommandByNo(gl, g, failNo) : nullptr;
}

// Takes indices counting from 0, unlike the stored packet numbers, and sets the links only.
// RenumberCommandPackets turns them into SendPacket and RecvPacket afterwards.
void ProjectRecords::SetCommandPackets(int gl, int g, int c, int sendIndex, int recvIndex) {
  CmdStru* cmd = Commands(gl, g).Get(c);
  if (!cmd) return;
  cmd->sendLink = Packets(gl, g, 1).Get(sendIndex);
  cmd->recvLink = Packets(gl, g, 2).Get(recvIndex);
}

// Numbers the commands 1, 2, 3 in list order. Jumps stored as numbers go stale here, so the links
// must be resolved before this call and UpdateCommandJumps must run after it.
void ProjectRecords::RenumberCommands(int gl, int g) {
  auto commands = Commands(gl, g);
  for (int i = 0; i < commands.Count(); ++i) commands.Get(i)->CmdNo = static_cast<std::uint16_t>(i + 1);
}

void ProjectRecords::RenumberCommandPackets(int gl, int g) {
  RenumberCommandPackets(gl, g, 1);
  RenumberCommandPackets(gl, g, 2);
}

// Writes the packet numbers again from the links after packets have changed place: a linked packet
// now at index 4 gives number 5. A command without a link keeps the number it has.
void ProjectRecords::RenumberCommandPackets(int gl, int g, int kind) {
  for (CmdStru& c : Commands(gl, g)) {
    if (kind == 1 && c.sendLink) {
      const int i = GetPacketIndex(gl, g, 1, c.sendLink);
      // GetPacketIndex returns the count for a packet that is not in the list, so this test keeps
      // the old number instead of storing one past the end.
      if (i < Packets(gl, g, 1).Count()) c.SendPacket = static_cast<std::uint16_t>(i + 1);
    }
    if (kind == 2 && c.recvLink) {
      const int i = GetPacketIndex(gl, g, 2, c.recvLink);
      if (i < Packets(gl, g, 2).Count()) c.RecvPacket = static_cast<std::uint16_t>(i + 1);
    }
  }
}

// The reverse of ResolveCommandJumps: copies the numbers of the linked commands back into the Goto
// fields. If command 1 links to command 3 and command 2 is deleted, renumbering makes the target
// 2; this then stores Goto 2 with action 0, because the target now follows directly. Jumps without
// a link keep their number and action.
void ProjectRecords::UpdateCommandJumps(int gl, int g) {
  auto cmds = Commands(gl, g);
  for (int i = 0; i < cmds.Count(); ++i) {
    CmdStru& c = *cmds.Get(i);
    // Null for the last command, whose jumps therefore get action 1.
    const CmdStru* next = cmds.Get(i + 1);
    // Next when the target is the command that follows anyway, else Goto.
    auto action = [&](const CmdStru* target) -> std::uint8_t {
      return (next && target->CmdNo == next->CmdNo) ? 0 : 1;
    };
    if (c.successLink) {
      c.SuccessGoto = c.successLink->CmdNo;
      c.SuccessAction = action(c.successLink);
    }
    if (c.failLink) {
      c.FailGoto = c.failLink->CmdNo;
      c.FailAction = action(c.failLink);
    }
  }
}

// Turns stored packet numbers into links: number 3 is the packet at index 2, and a number past the
// end of the list gives a null link. Number 0 stands for no packet and leaves the link untouched.
void ProjectRecords::ResolvePacketLinks(int gl, int g) {
  auto tx = Packets(gl, g, 1);
  auto rx = Packets(gl, g, 2);
  for (CmdStru& c : Commands(gl, g)) {
    if (c.SendPacket != 0) c.sendLink = tx.Get(c.SendPacket - 1);
    if (c.RecvPacket != 0) c.recvLink = rx.Get(c.RecvPacket - 1);
  }
}

// Must run while CmdNo still holds the numbers the Goto fields refer to, that is before
// RenumberCommands. Of several commands with the same number, the first one in the list becomes
// the target.
void ProjectRecords::ResolveCommandJumps(int gl, int g) {
  for (CmdStru& c : Commands(gl, g)) {
    if (c.SuccessGoto != 0) c.successLink = FindCommandByNo(gl, g, c.SuccessGoto);
    if (c.FailGoto != 0) c.failLink = FindCommandByNo(gl, g, c.FailGoto);
  }
}

bool ProjectRecords::DeletePacket(int gl, int g, int kind, int p) {
  if (kind != 1 && kind != 2) {
    HookMessage(m_hooks, 7);
    return false;
  }
  return Packets(gl, g, kind).Delete(p);
}

bool ProjectRecords::DeleteBACnetObject(int map, int row) {
  BACnet* b = BACnets().Get(map);
  if (!b) return false;
  // Clamped because the stored count may exceed the table; the row check, the shift and the new
  // count all work from the clamped value.
  const int n = UsedRows(b->ObjectCount);
  if (row < 0 || row >= n) return false;
  // Moves the later rows up by one, texts along with them: deleting row 1 of 4 copies rows 2 and 3
  // to 1 and 2, and the count becomes 3.
  for (int r = row; r + 1 < n; ++r) {
    b->rows[static_cast<std::size_t>(r)] = b->rows[static_cast<std::size_t>(r + 1)];
    b->desc[static_cast<std::size_t>(r)] = b->desc[static_cast<std::size_t>(r + 1)];
  }
  if (row == n - 1) {
    b->rows[static_cast<std::size_t>(row)] = BACnetObject{};
    b->desc[static_cast<std::size_t>(row)].Clear();
  }
  b->ObjectCount = static_cast<std::uint16_t>(n - 1);
  HookChanged(m_hooks);
  return true;
}

// The columns of a table are separate arrays that share the row index, so they must be shifted
// together or a row would end up with its neighbour's values.
bool ProjectRecords::DeleteModbusAdvanceItem(int set, int table, int row) {
  ModAdv* m = ModbusAdvances().Get(set);
  if (!m || table < 0 || table > 3) return false;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  const int n = t.UsedRows();
  if (row < 0 || row >= n) return false;
  const auto r = static_cast<std::size_t>(row);
  if (row == n - 1) {
    t.Enabled[r] = 0;
    t.rows[r] = ModAdvItem{};
    t.SlaveKind[r] = 0;
    t.desc[r].Clear();
    // The last remaining row is going, so the fields that belong to the table as a whole are reset
    // too; AddModbusAdvanceItem sets them again with the next first row.
    if (row == 0) {
      t.spareWord = 0;
      t.StateRegister = 0;
    }
  } else {
    for (std::size_t i = r; i + 1 < static_cast<std::size_t>(n); ++i) {
      t.Enabled[i] = t.Enabled[i + 1];
      t.rows[i] = t.rows[i + 1];
      t.SlaveKind[i] = t.SlaveKind[i + 1];
      t.SlaveSubKind[i] = t.SlaveSubKind[i + 1];
      t.desc[i] = t.desc[i + 1];
    }
  }
  t.ItemCount = static_cast<std::uint16_t>(n - 1);
  HookChanged(m_hooks);
  return true;
}

// The arguments change meaning with kind: selected is a group for commands and packet items but a
// sequence for entries, and list is not used for entries. For packet items index names the packet
// and item the row to move; otherwise index is what moves.
void ProjectRecords::MoveItemUp(int kind, int list, int selected, int index, int item) {
  if (kind == kMoveCommand) {
    Commands(list, selected).MoveBy(index, -1);
  } else if (kind == kMoveTxItem || kind == kMoveRxItem) {
    // Subtracting 5 turns the move kind into the packet kind: 6 becomes 1 for TX and 7 becomes 2
    // for RX.
    PacketItems(list, selected, kind - 5, index).MoveBy(item, -1);
  } else if (kind == kMoveSequenceEntry) {
    SequenceEntries(selected).MoveBy(index, -1);
  }
}

void ProjectRecords::MoveItemDown(int kind, int list, int selected, int index, int item) {
  if (kind == kMoveCommand) {
    Commands(list, selected).MoveBy(index, 1);
  } else if (kind == kMoveTxItem || kind == kMoveRxItem) {
    PacketItems(list, selected, kind - 5, index).MoveBy(item, 1);
  } else if (kind == kMoveSequenceEntry) {
    SequenceEntries(selected).MoveBy(index, 1);
  }
}

// Works on commands and sequence entries only; the packet item kinds fall through and nothing
// moves.
void ProjectRecords::MoveItemToTop(int kind, int list, int selected, int index) {
  if (kind == kMoveCommand) {
    Commands(list, selected).MoveToEnd(index, true);
  } else if (kind == kMoveSequenceEntry) {
    SequenceEntries(selected).MoveToEnd(index, true);
  }
}

void ProjectRecords::MoveItemToBottom(int kind, int list, int selected, int index) {
  if (kind == kMoveCommand) {
    Commands(list, selected).MoveToEnd(index, false);
  } else if (kind == kMoveSequenceEntry) {
    SequenceEntries(selected).MoveToEnd(index, false);
  }
}

}  // namespace blx
