// Renames, setters, deletes, moves, command links, name lists and the slot
// tables derived from the records.
#include <algorithm>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/list_access.h"
#include "brellix/core/record_serializers.h"

namespace blx {

namespace {

// Rows in use of a row table whose stored count may exceed its rows.
int UsedRows(int count) { return std::clamp(count, 0, kTableRows); }

// Neither index is checked here, so a caller must prove both in range first, as MoveBy does. For
// the command list this exchanges owning pointers, so the commands stay at their addresses and
// links to them remain valid.
template <typename T>
void Swap(std::vector<T>& list, int a, int b) {
  std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
}

}  // namespace

// --- Renames

bool CBrellixDoc::RenameModule(int i, const std::string& name) {
  BLXCOM* m = GetModule(i);
  // Both refusals happen before anything is written, so a failed rename leaves the record and the
  // tree as they were.
  if (!m || IsModuleNameUsed(name, i)) return false;
  SetFieldText(m->Name, name, 31);
  // The tree text is read back from the field instead of taken from the argument, so the node
  // shows what was stored even if the length limit changed it.
  Tree().SetNodeText(m->node, FieldText(m->Name));
  return true;
}

bool CBrellixDoc::RenameGroupList(int i, const std::string& name) {
  GroupList* g = GetGroupList(i);
  if (!g || IsGroupListNameUsed(name, i)) return false;
  SetFieldText(g->Name, name, 31);
  Tree().SetNodeText(g->node, FieldText(g->Name));
  return true;
}

// Same steps as the other renames, but a name already in use is reported to the user, while an
// unknown index fails silently.
bool CBrellixDoc::RenameSequence(int i, const std::string& name) {
  Device* d = GetSequence(i);
  if (!d) return false;
  if (IsSequenceNameUsed(name, i)) {
    Message(5);
    return false;
  }
  SetFieldText(d->Name, name, 31);
  Tree().SetNodeText(d->node, FieldText(d->Name));
  return true;
}

bool CBrellixDoc::RenameModbusAdvance(int i, const std::string& name) {
  ModAdv* m = GetModbusAdvance(i);
  if (!m || IsModbusAdvanceNameUsed(name, i)) return false;
  SetFieldText(m->Name, name, 31);
  Tree().SetNodeText(m->node, FieldText(m->Name));
  return true;
}

// Stores the name alone; unlike the module and sequence renames, no tree node is updated here.
bool CBrellixDoc::RenameBACnet(int i, const std::string& name) {
  BACnet* b = GetBACnet(i);
  if (!b || IsBACnetNameUsed(name, i)) return false;
  SetFieldText(b->Name, name, 31);
  return true;
}

bool CBrellixDoc::RenameGroup(int gl, int g, const std::string& name) {
  Group* group = GetGroup(gl, g);
  if (!group || IsGroupNameUsed(name, gl, g)) return false;
  SetFieldText(group->GroupName, name, 31);
  Tree().SetNodeText(group->node, FieldText(group->GroupName));
  return true;
}

// Kind 1 selects the send packets and 2 the receive packets. The kind is tested before the packet
// is looked up, so a wrong kind gets its own message, a missing packet returns false silently, and
// a used name is reported last.
bool CBrellixDoc::RenamePacket(int gl, int g, int kind, int p, const std::string& name) {
  if (kind != 1 && kind != 2) {
    Message(7);
    return false;
  }
  PacketHead* packet = GetPacket(gl, g, kind, p);
  if (!packet) return false;
  if (IsPacketNameUsed(gl, g, kind, p, name)) {
    Message(5);
    return false;
  }
  SetFieldText(packet->Name, name, 31);
  return true;
}

// --- Setters

bool CBrellixDoc::SetGroupId(int gl, int g, std::uint16_t id) {
  Group* group = GetGroup(gl, g);
  // The id is tested together with the group's own position, before the write, so a refused id
  // leaves the old one in place.
  if (!group || IsGroupIdUsed(id, gl, g)) return false;
  group->GroupId = id;
  return true;
}

// Stores the name as plain text without checking that a group list with that name exists.
bool CBrellixDoc::SetSequenceGroupListName(int seq, const std::string& name) {
  Device* d = GetSequence(seq);
  if (!d) return false;
  SetFieldText(d->GroupListName, name, 31);
  return true;
}

bool CBrellixDoc::SetSequenceEntryErrorGroup(int seq, int entry, std::uint16_t id) {
  GID* e = GetSequenceEntry(seq, entry);
  if (!e) return false;
  e->ErrorGroupId = id;
  return true;
}

// Writes one value into the enable column of a table, up to its used row count; rows past that
// count keep their old value. The value is narrowed to a byte, so 256 would be stored as 0.
void CBrellixDoc::FillModbusAdvanceEnable(int set, int table, int value) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3) return;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  for (int r = 0; r < t.UsedRows(); ++r) t.Enabled[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(value);
}

bool CBrellixDoc::SetModbusAdvanceItemDesc(int set, int table, int row, const std::string& text) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3) return false;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  // Only a row in use: a description never lands on a row no view shows.
  if (row < 0 || row >= t.UsedRows()) return false;
  t.desc[static_cast<std::size_t>(row)].Set(text);
  return true;
}

// The row must lie below the map's used row count. The document is marked modified only after the
// text has been stored, so a refused call leaves the flag alone.
bool CBrellixDoc::SetBACnetObjectDesc(int map, int row, const std::string& text) {
  BACnet* b = GetBACnet(map);
  if (!b || row < 0 || row >= b->UsedRows()) return false;
  b->desc[static_cast<std::size_t>(row)].Set(text);
  SetModifiedFlag();
  return true;
}

// --- Command links

void CBrellixDoc::SetCommandJumps(int gl, int g, int c, int successNo, int failNo) {
  // Works on the pointers only. A number of 0 or less clears that link, and both links are
  // replaced on each successful call. SuccessGoto and FailGoto keep their old values until
  // UpdateCommandJumps copies the targets' numbers into them.
  CmdStru* cmd = GetCommand(gl, g, c);
  if (!cmd) return;
  cmd->successLink = successNo > 0 ? FindCommandByNo(gl, g, successNo) : nullptr;
  cmd->failLink = failNo > 0 ? FindCommandByNo(gl, g, failNo) : nullptr;
}

// Takes zero-based packet indexes and sets both links from the lookups, replacing what was there.
// The stored one-based SendPacket and RecvPacket numbers change later, in RenumberCommandPackets.
void CBrellixDoc::SetCommandPackets(int gl, int g, int c, int sendIndex, int recvIndex) {
  CmdStru* cmd = GetCommand(gl, g, c);
  if (!cmd) return;
  cmd->sendLink = GetPacket(gl, g, 1, sendIndex);
  cmd->recvLink = GetPacket(gl, g, 2, recvIndex);
}

// Numbers the commands 1, 2, 3 in list order, leaving 0 free to mean no target in the jump fields.
// Links are pointers and survive this, but the stored jump numbers go stale until
// UpdateCommandJumps runs, so call that afterwards.
void CBrellixDoc::RenumberCommands(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (std::size_t i = 0; i < group->commands.size(); ++i) {
    group->commands[i]->CmdNo = static_cast<std::uint16_t>(i + 1);
  }
}

void CBrellixDoc::RenumberCommandPackets(int gl, int g) {
  RenumberCommandPackets(gl, g, 1);
  RenumberCommandPackets(gl, g, 2);
}

// Turns packet links back into stored one-based numbers: a command linked to the third send packet
// gets SendPacket 3. Run it after the packet list changes order or length. A command without a
// link keeps the number it has.
void CBrellixDoc::RenumberCommandPackets(int gl, int g, int kind) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (auto& c : group->commands) {
    if (kind == 1 && c->sendLink) {
      const int i = GetPacketIndex(gl, g, 1, c->sendLink);
      // The index is compared with the list's length before it is stored, so an index at or past
      // the end leaves the old number untouched.
      if (i < Count(group->tx)) c->SendPacket = static_cast<std::uint16_t>(i + 1);
    }
    if (kind == 2 && c->recvLink) {
      const int i = GetPacketIndex(gl, g, 2, c->recvLink);
      if (i < Count(group->rx)) c->RecvPacket = static_cast<std::uint16_t>(i + 1);
    }
  }
}

// Writes the jump fields from the link pointers, the reverse of ResolveCommandJumps. It copies the
// targets' current CmdNo, so the commands must be numbered first. A null link leaves its number
// and action as they are.
void CBrellixDoc::UpdateCommandJumps(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  auto& cmds = group->commands;
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    CmdStru& c = *cmds[i];
    const bool last = i + 1 == cmds.size();
    // Next when the target is the command that follows anyway, else Goto.
    auto action = [&](const CmdStru* target) -> std::uint8_t {
      // With commands 1, 2 and 3, a link from 1 to 2 gives action 0 and a link from 1 to 3 gives
      // 1. The last command has no follower, so its links always give 1; testing that first also
      // keeps the access to i + 1 inside the list.
      return (!last && target->CmdNo == cmds[i + 1]->CmdNo) ? 0 : 1;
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

// Turns stored packet numbers into pointers. Numbers are one-based, so SendPacket 3 picks element
// 2 of the send list. Zero means no packet, and such a command's link is left as it was, not
// cleared.
void CBrellixDoc::ResolvePacketLinks(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (auto& c : group->commands) {
    if (c->SendPacket != 0) c->sendLink = At(group->tx, c->SendPacket - 1);
    if (c->RecvPacket != 0) c->recvLink = At(group->rx, c->RecvPacket - 1);
  }
}

// Looks targets up by CmdNo and not by list position, so the commands must still carry the numbers
// the jump fields were written against. Renumbering before this step could bind a jump to a
// different command.
void CBrellixDoc::ResolveCommandJumps(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (auto& c : group->commands) {
    if (c->SuccessGoto != 0) c->successLink = FindCommandByNo(gl, g, c->SuccessGoto);
    if (c->FailGoto != 0) c->failLink = FindCommandByNo(gl, g, c->FailGoto);
  }
}

// --- Deletes

void CBrellixDoc::DeleteModule(int i) {
  BLXCOM* m = GetModule(i);
  if (!m) return;
  // The node is removed while the record is still there, because m must not be used once the
  // element is erased.
  Tree().DeleteNode(m->node);
  m_records.modules.erase(m_records.modules.begin() + i);
  // Modules and BACnet maps are paired by index, so the map at the same position goes too;
  // otherwise later maps would line up with the wrong modules. DeleteBACnet does nothing if there
  // is no map at that index.
  DeleteBACnet(i);
  SetModifiedFlag();
}

void CBrellixDoc::DeleteBACnet(int i) {
  if (!GetBACnet(i)) return;
  m_records.bacnets.erase(m_records.bacnets.begin() + i);
  SetModifiedFlag();
}

void CBrellixDoc::DeleteGroupList(int i) {
  GroupList* list = GetGroupList(i);
  if (!list) return;
  // The groups' nodes are removed before the list's own node, and all of that before the erase,
  // which ends the life of the records holding the node handles.
  for (auto& g : list->groups) Tree().DeleteNode(g->node);
  Tree().DeleteNode(list->node);
  m_records.groupLists.erase(m_records.groupLists.begin() + i);
  SetModifiedFlag();
}

void CBrellixDoc::DeleteSequence(int i) {
  Device* d = GetSequence(i);
  if (!d) return;
  Tree().DeleteNode(d->node);
  m_records.sequences.erase(m_records.sequences.begin() + i);
  SetModifiedFlag();
}

void CBrellixDoc::DeleteModbusAdvance(int i) {
  ModAdv* m = GetModbusAdvance(i);
  if (!m) return;
  Tree().DeleteNode(m->node);
  m_records.modAdvs.erase(m_records.modAdvs.begin() + i);
  SetModifiedFlag();
}

bool CBrellixDoc::DeleteGroup(int gl, int g) {
  GroupList* list = GetGroupList(gl);
  Group* group = GetGroup(gl, g);
  if (!group) return false;
  Tree().DeleteNode(group->node);
  list->groups.erase(list->groups.begin() + g);
  // The stored count is rewritten from the list's real length after the erase, so the two agree
  // whatever the count was before.
  list->GroupCount = static_cast<std::uint16_t>(list->groups.size());
  SetModifiedFlag();
  return true;
}

bool CBrellixDoc::DeleteCommand(int gl, int g, int c) {
  Group* group = GetGroup(gl, g);
  if (!group || !ValidIndex(group->commands, c)) return false;
  // The address is kept only for comparison with the remaining links. The erase frees the command,
  // so this pointer must not be dereferenced afterwards.
  CmdStru* gone = group->commands[static_cast<std::size_t>(c)].get();
  group->commands.erase(group->commands.begin() + c);
  // No link may point at the freed command.
  for (auto& other : group->commands) {
    if (other->successLink == gone) other->successLink = nullptr;
    if (other->failLink == gone) other->failLink = nullptr;
  }
  // The remaining commands keep their CmdNo and stored jump numbers; closing the gap takes
  // RenumberCommands followed by UpdateCommandJumps.
  group->CommandCount = static_cast<std::uint16_t>(group->commands.size());
  SetModifiedFlag();
  return true;
}

bool CBrellixDoc::DeletePacket(int gl, int g, int kind, int p) {
  if (kind != 1 && kind != 2) {
    Message(7);
    return false;
  }
  Group* group = GetGroup(gl, g);
  if (!group || !ValidIndex(*group->Packets(kind), p)) return false;
  auto& list = *group->Packets(kind);
  PacketHead* gone = list[static_cast<std::size_t>(p)].get();
  list.erase(list.begin() + p);
  // Commands that used the deleted packet lose their link, so none is left pointing at freed
  // memory. Their stored packet numbers are not changed here. Packets that move down a place stay
  // linked, since links hold addresses and not positions.
  for (auto& c : group->commands) {
    if (c->sendLink == gone) c->sendLink = nullptr;
    if (c->recvLink == gone) c->recvLink = nullptr;
  }
  SyncGroupCounts(*group);
  SetModifiedFlag();
  return true;
}

bool CBrellixDoc::DeletePacketItem(int gl, int g, int kind, int p, int item) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  if (!packet || !ValidIndex(packet->items, item)) return false;
  packet->items.erase(packet->items.begin() + item);
  packet->ItemCount = static_cast<std::uint16_t>(packet->items.size());
  SetModifiedFlag();
  return true;
}

bool CBrellixDoc::DeleteSequenceGroup(int seq, int entry) {
  Device* d = GetSequence(seq);
  if (!d || !ValidIndex(d->entries, entry)) return false;
  d->entries.erase(d->entries.begin() + entry);
  d->GidCount = static_cast<std::uint16_t>(d->entries.size());
  SetModifiedFlag();
  return true;
}

// Rows live in a fixed table, so a delete shifts the following rows up and lowers the count. With
// 5 rows in use, deleting row 1 moves rows 2, 3 and 4 to 1, 2 and 3 and leaves a count of 4.
bool CBrellixDoc::DeleteBACnetObject(int map, int row) {
  BACnet* b = GetBACnet(map);
  if (!b) return false;
  // The stored count is clamped to the table's size first, so a count larger than the table cannot
  // drive the shift past its end.
  const int n = UsedRows(b->ObjectCount);
  if (row < 0 || row >= n) return false;
  for (int r = row; r + 1 < n; ++r) {
    b->rows[static_cast<std::size_t>(r)] = b->rows[static_cast<std::size_t>(r + 1)];
    b->desc[static_cast<std::size_t>(r)] = b->desc[static_cast<std::size_t>(r + 1)];
  }
  // The last row in use has no successor to copy from, so the loop above did not run and the row
  // is reset instead.
  if (row == n - 1) {
    b->rows[static_cast<std::size_t>(row)] = BACnetObject{};
    b->desc[static_cast<std::size_t>(row)].Clear();
  }
  b->ObjectCount = static_cast<std::uint16_t>(n - 1);
  SetModifiedFlag();
  return true;
}

// The columns of a table are parallel arrays indexed by row, so a shift has to move the same row
// in each of them or an item would end up with another item's settings.
bool CBrellixDoc::DeleteModbusAdvanceItem(int set, int table, int row) {
  ModAdv* m = GetModbusAdvance(set);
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
    // Row 0 being the last one in use means the table is now empty, so its table-wide values are
    // reset as well.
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
  SetModifiedFlag();
  return true;
}

// --- Moves (on the lists of the selected tree node)

namespace {

// Exchanges an element with its neighbour. At the first or last position the target index falls
// outside the list and nothing happens, so callers need no edge test.
template <typename T>
void MoveBy(std::vector<T>& list, int at, int step) {
  const int to = at + step;
  if (!ValidIndex(list, at) || !ValidIndex(list, to)) return;
  Swap(list, at, to);
}

template <typename T>
void MoveToEnd(std::vector<T>& list, int at, bool top) {
  if (!ValidIndex(list, at)) return;
  // The element is moved out before the erase and put back afterwards, so an owned record survives
  // the step and the others keep their relative order: taking C to the top of A, B, C gives C, A,
  // B.
  T element = std::move(list[static_cast<std::size_t>(at)]);
  list.erase(list.begin() + at);
  if (top) {
    list.insert(list.begin(), std::move(element));
  } else {
    list.push_back(std::move(element));
  }
}

}  // namespace

Group* CBrellixDoc::SelectedGroup() { return GetGroup(m_selectedList, m_selectedItem); }

// The meaning of index depends on the kind: the command, the packet whose item moves, or the
// sequence entry. Item is used for packet items only. Moving a command does not change its CmdNo.
void CBrellixDoc::MoveItemUp(int kind, int index, int item) {
  if (kind == kMoveCommand) {
    if (Group* g = SelectedGroup()) MoveBy(g->commands, index, -1);
  } else if (kind == kMoveTxItem || kind == kMoveRxItem) {
    // Subtracting 5 turns the move kind into the packet kind GetPacket takes, so the move
    // constants and the packet kinds 1 and 2 have to stay that distance apart.
    if (PacketHead* p = GetPacket(m_selectedList, m_selectedItem, kind - 5, index)) MoveBy(p->items, item, -1);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(m_selectedItem)) MoveBy(d->entries, index, -1);
  }
}

void CBrellixDoc::MoveItemDown(int kind, int index, int item) {
  if (kind == kMoveCommand) {
    if (Group* g = SelectedGroup()) MoveBy(g->commands, index, 1);
  } else if (kind == kMoveTxItem || kind == kMoveRxItem) {
    if (PacketHead* p = GetPacket(m_selectedList, m_selectedItem, kind - 5, index)) MoveBy(p->items, item, 1);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(m_selectedItem)) MoveBy(d->entries, index, 1);
  }
}

// Handles commands and sequence entries; any other kind, packet items included, is ignored.
void CBrellixDoc::MoveItemToTop(int kind, int index) {
  if (kind == kMoveCommand) {
    if (Group* g = SelectedGroup()) MoveToEnd(g->commands, index, true);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(m_selectedItem)) MoveToEnd(d->entries, index, true);
  }
}

void CBrellixDoc::MoveItemToBottom(int kind, int index) {
  if (kind == kMoveCommand) {
    if (Group* g = SelectedGroup()) MoveToEnd(g->commands, index, false);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(m_selectedItem)) MoveToEnd(d->entries, index, false);
  }
}

// --- Name lists

bool CBrellixDoc::FillPacketNameLists(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) {
    Message(6);
    return false;
  }
  // The lists are cleared only once the group is found, so a failed call keeps the previous names.
  // They are filled in packet order, so a name's position equals its packet index.
  m_txNames.clear();
  m_rxNames.clear();
  for (auto& p : group->tx) m_txNames.Add(FieldText(p->Name));
  for (auto& p : group->rx) m_rxNames.Add(FieldText(p->Name));
  return true;
}

void CBrellixDoc::FillGroupNameList(int gl) {
  GroupList* list = GetGroupList(gl);
  if (!list) return;
  m_groupNames.clear();
  // A blank entry comes first, which shifts the names by one: group 0 is at position 1.
  m_groupNames.Add(" ");
  for (auto& g : list->groups) m_groupNames.Add(FieldText(g->GroupName));
}

// --- Slots and hardware

int CBrellixDoc::CountUsedSlots() {
  int n = 0;
  for (std::size_t r = 0; r < 8; ++r) {
    const int slots = GetRackSlotCount(m_rackTypes[r]);
    for (int s = 0; s < slots; ++s) n += m_hardware[r][static_cast<std::size_t>(s)].used == 1 ? 1 : 0;
  }
  return n;
}

// The rack is one-based and text is the zero-based column of the slot summary. Slots not in use
// are skipped, and the answer depends on what RefreshSlotSummary last wrote.
int CBrellixDoc::CountEmptySlotNames(int rack, int text) {
  if (rack < 1 || rack > 8 || text < 0 || text > 3) return 0;
  const auto r = static_cast<std::size_t>(rack - 1);
  const int slots = GetRackSlotCount(m_rackTypes[r]);
  int n = 0;
  for (int s = 0; s < slots; ++s) {
    const auto si = static_cast<std::size_t>(s);
    if (m_hardware[r][si].used == 1 && m_rackSummary[r][si][static_cast<std::size_t>(text)].empty()) ++n;
  }
  return n;
}

bool CBrellixDoc::IsSynchIdConfigured(std::uint16_t syncId) {
  for (std::size_t r = 0; r < 8; ++r) {
    const int slots = GetRackSlotCount(m_rackTypes[r]);
    for (int s = 0; s < slots; ++s) {
      if (m_hardware[r][static_cast<std::size_t>(s)].syncId == syncId) return true;
    }
  }
  return false;
}

bool CBrellixDoc::HasModbusAdvanceItems(int rack, int slot, int port) {
  // The lookup result goes straight into GetModbusAdvance, whose null result covers a position
  // without a set. One nonzero enable byte in any table is enough for true.
  ModAdv* m = GetModbusAdvance(FindModbusAdvanceByPosition(rack, slot, port, 0));
  if (!m) return false;
  for (const auto& t : m->tables) {
    for (std::uint8_t e : t.Enabled) {
      if (e != 0) return true;
    }
  }
  return false;
}

void CBrellixDoc::RefreshSlotSummary() {
  const int family = Family();
  if (family == kKesto) {
    // Clears the four columns first, so a slot whose module or list is gone does not keep its old
    // text. The columns are module name, group list name, and the use of ports 1 and 2.
    for (auto& list : m_kestoSummary) list.assign(8, std::string());
    for (int p = 1; p <= 8; ++p) {
      const auto e = static_cast<std::size_t>(p - 1);
      if (BLXCOM* m = GetModule(FindModuleBySlot(p))) m_kestoSummary[0][e] = FieldText(m->Name);
      if (GroupList* g = GetGroupList(FindGroupListBySlot(p))) m_kestoSummary[1][e] = FieldText(g->Name);
      for (int port = 1; port <= 2; ++port) {
        std::string use;
        // A sequence takes precedence: the Modbus set is looked up only when no sequence holds the
        // port, and a port with neither gets an empty text.
        if (FindSequenceBySlotPort(p, port) >= 0) {
          use = "Seq";
        } else if (FindModbusAdvanceBySlotPort(p, port) >= 0) {
          use = "MODAdv";
        }
        m_kestoSummary[static_cast<std::size_t>(1 + port)][e] = use;
      }
    }
    return;
  }
  if (family != kOrunel && family != kIlkara) return;
  for (int r = 1; r <= 8; ++r) {
    const auto ri = static_cast<std::size_t>(r - 1);
    if (m_rackTypes[ri] == -1) continue;
    // This family uses the first rack only, with a fixed 32 slots; the other takes the slot count
    // from the rack type.
    if (family == kIlkara && r != 1) continue;
    const int slots = family == kOrunel ? GetRackSlotCount(m_rackTypes[ri]) : 32;
    for (int s = 1; s <= slots; ++s) {
      auto& texts = m_rackSummary[ri][static_cast<std::size_t>(s - 1)];
      texts.fill(std::string());
      if (BLXCOM* m = GetModule(FindModuleByPosition(r, s, 0))) texts[0] = FieldText(m->Name);
      if (GroupList* g = GetGroupList(FindGroupListByPosition(r, s, 0))) texts[1] = FieldText(g->Name);
      for (int port = 1; port <= 2; ++port) {
        if (FindSequenceByPosition(r, s, port, 0) >= 0) {
          // Port 1 lands in column 2 and port 2 in column 3, after the two name columns.
          texts[static_cast<std::size_t>(1 + port)] = "Seq";
        } else if (FindModbusAdvanceByPosition(r, s, port, 0) >= 0) {
          texts[static_cast<std::size_t>(1 + port)] = "MODAdv";
        }
      }
    }
  }
}

void CBrellixDoc::ReadSlotPortSettings() {
  // The view switch passes the group list of the selected packet node.
  GroupList* list = GetGroupList(m_selectedList);
  if (!list || list->Slot == 0) return;
  // The list's slot is one-based and the section's is zero-based within rack 1, so slot 3 reads
  // section SLOT12. Slot 0 has been turned away above, as it would give a negative number.
  const std::string section = "SLOT1" + std::to_string(list->Slot - 1);
  static const char* const kKeys[6] = {"PROTOCOL1",        "PROTOCOL2",       "EXT1_INPUT_ADDR",
                                       "EXT1_OUTPUT_ADDR", "EXT2_INPUT_ADDR", "EXT2_OUTPUT_ADDR"};
  for (std::size_t i = 0; i < 6; ++i) m_portSettings[i] = m_hardwareIni.GetInt(section, kKeys[i], 0, 10);
}

// Removes a value stored in numbered pieces: for name X and a count of 3, the keys X_0, X_1 and
// X_2 go, then XCnt. The count is read first because it alone says how many pieces there are; if
// missing, it reads as 0 and no piece is touched.
void CBrellixDoc::DeleteChunkedIniValue(const std::string& section, const std::string& name) {
  const int n = m_exchangeIni.GetInt(section, name + "Cnt", 0, 10);
  for (int i = 0; i < n; ++i) m_exchangeIni.DeleteKey(section, name + "_" + std::to_string(i));
  m_exchangeIni.DeleteKey(section, name + "Cnt");
}

}  // namespace blx
