// Changes of the project's records that keep them and their cross
// references whole: name and number checks, renames, setters, command
// links, deletes and moves.
#include <algorithm>

#include "brellix/core/list_access.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_serializers.h"
#include "brellix/core/services.h"

namespace blx {

namespace {

// Rows in use of a row table whose stored count may exceed its rows.
int UsedRows(int count) { return std::clamp(count, 0, kTableRows); }

template <typename T>
void Swap(std::vector<T>& list, int a, int b) {
  std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
}

template <typename T>
bool NameUsed(const std::vector<std::unique_ptr<T>>& list, const std::string& name, int except,
              Name32 T::*field) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<int>(i) != except && FieldText((*list[i]).*field) == name) return true;
  }
  return false;
}

template <typename T>
void MoveBy(std::vector<T>& list, int at, int step) {
  const int to = at + step;
  if (!ValidIndex(list, at) || !ValidIndex(list, to)) return;
  Swap(list, at, to);
}

template <typename T>
void MoveToEnd(std::vector<T>& list, int at, bool top) {
  if (!ValidIndex(list, at)) return;
  T element = std::move(list[static_cast<std::size_t>(at)]);
  list.erase(list.begin() + at);
  if (top) {
    list.insert(list.begin(), std::move(element));
  } else {
    list.push_back(std::move(element));
  }
}

}  // namespace

ProjectRecords& ProjectRecords::operator=(ProjectRecords&& other) noexcept {
  version = other.version;
  info = other.info;
  comm = other.comm;
  modules = std::move(other.modules);
  groupLists = std::move(other.groupLists);
  sequences = std::move(other.sequences);
  modAdvs = std::move(other.modAdvs);
  bacnets = std::move(other.bacnets);
  return *this;
}

void ProjectRecords::Message(int id) {
  if (m_hooks.notifier) m_hooks.notifier->Message(id);
}

void ProjectRecords::SetModifiedFlag() {
  if (m_hooks.changed) m_hooks.changed();
}

void ProjectRecords::SetNodeText(TreeItem node, const std::string& text) {
  if (m_hooks.tree) m_hooks.tree->SetNodeText(node, text);
}

void ProjectRecords::DeleteNode(TreeItem node) {
  if (m_hooks.tree) m_hooks.tree->DeleteNode(node);
}

// --- Name and number checks

bool ProjectRecords::IsModuleNameUsed(const std::string& name, int except) {
  return NameUsed(modules, name, except, &BLXCOM::Name);
}

bool ProjectRecords::IsGroupListNameUsed(const std::string& name, int except) {
  return NameUsed(groupLists, name, except, &GroupList::Name);
}

bool ProjectRecords::IsSequenceNameUsed(const std::string& name, int except) {
  return NameUsed(sequences, name, except, &Device::Name);
}

bool ProjectRecords::IsModbusAdvanceNameUsed(const std::string& name, int except) {
  return NameUsed(modAdvs, name, except, &ModAdv::Name);
}

bool ProjectRecords::IsBACnetNameUsed(const std::string& name, int except) {
  return NameUsed(bacnets, name, except, &BACnet::Name);
}

bool ProjectRecords::IsGroupNameUsed(const std::string& name, int gl, int except) {
  GroupList* list = GetGroupList(gl);
  return list && NameUsed(list->groups, name, except, &Group::GroupName);
}

bool ProjectRecords::IsPacketNameUsed(int gl, int g, int kind, int except, const std::string& name) {
  Group* group = GetGroup(gl, g);
  auto* list = group ? group->Packets(kind) : nullptr;
  return list && NameUsed(*list, name, except, &PacketHead::Name);
}

bool ProjectRecords::IsGroupIdUsed(std::uint16_t id, int gl, int except) {
  GroupList* list = GetGroupList(gl);
  if (!list) return false;
  for (std::size_t i = 0; i < list->groups.size(); ++i) {
    if (static_cast<int>(i) != except && list->groups[i]->GroupId == id) return true;
  }
  return false;
}

bool ProjectRecords::IsCommandNoUsed(int gl, int g, int number, int except) {
  Group* group = GetGroup(gl, g);
  if (!group) return false;
  for (std::size_t i = 0; i < group->commands.size(); ++i) {
    if (static_cast<int>(i) != except && group->commands[i]->CmdNo == number) return true;
  }
  return false;
}

int ProjectRecords::FindCommandByPacket(int gl, int g, int kind, int packetNo) {
  Group* group = GetGroup(gl, g);
  if (!group) return -1;
  for (auto& c : group->commands) {
    const int n = kind == 1 ? c->SendPacket : kind == 2 ? c->RecvPacket : -1;
    if (n == packetNo) return c->CmdNo;
  }
  return -1;
}

bool ProjectRecords::SequenceHasGroup(int seq, std::uint16_t id) {
  Device* d = GetSequence(seq);
  if (!d) return false;
  return std::any_of(d->entries.begin(), d->entries.end(), [&](const auto& e) { return e->GroupId == id; });
}

bool ProjectRecords::SequenceHasErrorGroup(int seq, std::uint16_t id) {
  Device* d = GetSequence(seq);
  if (!d) return false;
  return std::any_of(d->entries.begin(), d->entries.end(),
                     [&](const auto& e) { return e->ErrorGroupId == id; });
}

bool ProjectRecords::RenameModule(int i, const std::string& name) {
  BLXCOM* m = GetModule(i);
  if (!m || IsModuleNameUsed(name, i)) return false;
  SetFieldText(m->Name, name, 31);
  SetNodeText(m->node, FieldText(m->Name));
  return true;
}

bool ProjectRecords::RenameGroupList(int i, const std::string& name) {
  GroupList* g = GetGroupList(i);
  if (!g || IsGroupListNameUsed(name, i)) return false;
  SetFieldText(g->Name, name, 31);
  SetNodeText(g->node, FieldText(g->Name));
  return true;
}

bool ProjectRecords::RenameSequence(int i, const std::string& name) {
  Device* d = GetSequence(i);
  if (!d) return false;
  if (IsSequenceNameUsed(name, i)) {
    Message(5);
    return false;
  }
  SetFieldText(d->Name, name, 31);
  SetNodeText(d->node, FieldText(d->Name));
  return true;
}

bool ProjectRecords::RenameModbusAdvance(int i, const std::string& name) {
  ModAdv* m = GetModbusAdvance(i);
  if (!m || IsModbusAdvanceNameUsed(name, i)) return false;
  SetFieldText(m->Name, name, 31);
  SetNodeText(m->node, FieldText(m->Name));
  return true;
}

bool ProjectRecords::RenameBACnet(int i, const std::string& name) {
  BACnet* b = GetBACnet(i);
  if (!b || IsBACnetNameUsed(name, i)) return false;
  SetFieldText(b->Name, name, 31);
  return true;
}

bool ProjectRecords::RenameGroup(int gl, int g, const std::string& name) {
  Group* group = GetGroup(gl, g);
  if (!group || IsGroupNameUsed(name, gl, g)) return false;
  SetFieldText(group->GroupName, name, 31);
  SetNodeText(group->node, FieldText(group->GroupName));
  return true;
}

bool ProjectRecords::RenamePacket(int gl, int g, int kind, int p, const std::string& name) {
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

bool ProjectRecords::SetGroupId(int gl, int g, std::uint16_t id) {
  Group* group = GetGroup(gl, g);
  if (!group || IsGroupIdUsed(id, gl, g)) return false;
  group->GroupId = id;
  return true;
}

bool ProjectRecords::SetSequenceGroupListName(int seq, const std::string& name) {
  Device* d = GetSequence(seq);
  if (!d) return false;
  SetFieldText(d->GroupListName, name, 31);
  return true;
}

bool ProjectRecords::SetSequenceEntryErrorGroup(int seq, int entry, std::uint16_t id) {
  GID* e = GetSequenceEntry(seq, entry);
  if (!e) return false;
  e->ErrorGroupId = id;
  return true;
}

void ProjectRecords::FillModbusAdvanceEnable(int set, int table, int value) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3) return;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  for (int r = 0; r < t.UsedRows(); ++r) t.Enabled[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(value);
}

bool ProjectRecords::SetModbusAdvanceItemDesc(int set, int table, int row, const std::string& text) {
  ModAdv* m = GetModbusAdvance(set);
  if (!m || table < 0 || table > 3) return false;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  // Only a row in use: a description never lands on a row no view shows.
  if (row < 0 || row >= t.UsedRows()) return false;
  t.desc[static_cast<std::size_t>(row)].Set(text);
  return true;
}

bool ProjectRecords::SetBACnetObjectDesc(int map, int row, const std::string& text) {
  BACnet* b = GetBACnet(map);
  if (!b || row < 0 || row >= b->UsedRows()) return false;
  b->desc[static_cast<std::size_t>(row)].Set(text);
  SetModifiedFlag();
  return true;
}

void ProjectRecords::SetCommandJumps(int gl, int g, int c, int successNo, int failNo) {
  CmdStru* cmd = GetCommand(gl, g, c);
  if (!cmd) return;
  cmd->successLink = successNo > 0 ? FindCommandByNo(gl, g, successNo) : nullptr;
  cmd->failLink = failNo > 0 ? FindCommandByNo(gl, g, failNo) : nullptr;
}

void ProjectRecords::SetCommandPackets(int gl, int g, int c, int sendIndex, int recvIndex) {
  CmdStru* cmd = GetCommand(gl, g, c);
  if (!cmd) return;
  cmd->sendLink = GetPacket(gl, g, 1, sendIndex);
  cmd->recvLink = GetPacket(gl, g, 2, recvIndex);
}

void ProjectRecords::RenumberCommands(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (std::size_t i = 0; i < group->commands.size(); ++i) {
    group->commands[i]->CmdNo = static_cast<std::uint16_t>(i + 1);
  }
}

void ProjectRecords::RenumberCommandPackets(int gl, int g) {
  RenumberCommandPackets(gl, g, 1);
  RenumberCommandPackets(gl, g, 2);
}

void ProjectRecords::RenumberCommandPackets(int gl, int g, int kind) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (auto& c : group->commands) {
    if (kind == 1 && c->sendLink) {
      const int i = GetPacketIndex(gl, g, 1, c->sendLink);
      if (i < Count(group->tx)) c->SendPacket = static_cast<std::uint16_t>(i + 1);
    }
    if (kind == 2 && c->recvLink) {
      const int i = GetPacketIndex(gl, g, 2, c->recvLink);
      if (i < Count(group->rx)) c->RecvPacket = static_cast<std::uint16_t>(i + 1);
    }
  }
}

void ProjectRecords::UpdateCommandJumps(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  auto& cmds = group->commands;
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    CmdStru& c = *cmds[i];
    const bool last = i + 1 == cmds.size();
    // Next when the target is the command that follows anyway, else Goto.
    auto action = [&](const CmdStru* target) -> std::uint8_t {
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

void ProjectRecords::ResolvePacketLinks(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (auto& c : group->commands) {
    if (c->SendPacket != 0) c->sendLink = At(group->tx, c->SendPacket - 1);
    if (c->RecvPacket != 0) c->recvLink = At(group->rx, c->RecvPacket - 1);
  }
}

void ProjectRecords::ResolveCommandJumps(int gl, int g) {
  Group* group = GetGroup(gl, g);
  if (!group) return;
  for (auto& c : group->commands) {
    if (c->SuccessGoto != 0) c->successLink = FindCommandByNo(gl, g, c->SuccessGoto);
    if (c->FailGoto != 0) c->failLink = FindCommandByNo(gl, g, c->FailGoto);
  }
}

void ProjectRecords::DeleteModule(int i) {
  BLXCOM* m = GetModule(i);
  if (!m) return;
  DeleteNode(m->node);
  modules.erase(modules.begin() + i);
  DeleteBACnet(i);
  SetModifiedFlag();
}

void ProjectRecords::DeleteBACnet(int i) {
  if (!GetBACnet(i)) return;
  bacnets.erase(bacnets.begin() + i);
  SetModifiedFlag();
}

void ProjectRecords::DeleteGroupList(int i) {
  GroupList* list = GetGroupList(i);
  if (!list) return;
  for (auto& g : list->groups) DeleteNode(g->node);
  DeleteNode(list->node);
  groupLists.erase(groupLists.begin() + i);
  SetModifiedFlag();
}

void ProjectRecords::DeleteSequence(int i) {
  Device* d = GetSequence(i);
  if (!d) return;
  DeleteNode(d->node);
  sequences.erase(sequences.begin() + i);
  SetModifiedFlag();
}

void ProjectRecords::DeleteModbusAdvance(int i) {
  ModAdv* m = GetModbusAdvance(i);
  if (!m) return;
  DeleteNode(m->node);
  modAdvs.erase(modAdvs.begin() + i);
  SetModifiedFlag();
}

bool ProjectRecords::DeleteGroup(int gl, int g) {
  GroupList* list = GetGroupList(gl);
  Group* group = GetGroup(gl, g);
  if (!group) return false;
  DeleteNode(group->node);
  list->groups.erase(list->groups.begin() + g);
  list->GroupCount = static_cast<std::uint16_t>(list->groups.size());
  SetModifiedFlag();
  return true;
}

bool ProjectRecords::DeleteCommand(int gl, int g, int c) {
  Group* group = GetGroup(gl, g);
  if (!group || !ValidIndex(group->commands, c)) return false;
  CmdStru* gone = group->commands[static_cast<std::size_t>(c)].get();
  group->commands.erase(group->commands.begin() + c);
  // No link may point at the freed command.
  for (auto& other : group->commands) {
    if (other->successLink == gone) other->successLink = nullptr;
    if (other->failLink == gone) other->failLink = nullptr;
  }
  group->CommandCount = static_cast<std::uint16_t>(group->commands.size());
  SetModifiedFlag();
  return true;
}

bool ProjectRecords::DeletePacket(int gl, int g, int kind, int p) {
  if (kind != 1 && kind != 2) {
    Message(7);
    return false;
  }
  Group* group = GetGroup(gl, g);
  if (!group || !ValidIndex(*group->Packets(kind), p)) return false;
  auto& list = *group->Packets(kind);
  PacketHead* gone = list[static_cast<std::size_t>(p)].get();
  list.erase(list.begin() + p);
  for (auto& c : group->commands) {
    if (c->sendLink == gone) c->sendLink = nullptr;
    if (c->recvLink == gone) c->recvLink = nullptr;
  }
  SyncGroupCounts(*group);
  SetModifiedFlag();
  return true;
}

bool ProjectRecords::DeletePacketItem(int gl, int g, int kind, int p, int item) {
  PacketHead* packet = GetPacket(gl, g, kind, p);
  if (!packet || !ValidIndex(packet->items, item)) return false;
  packet->items.erase(packet->items.begin() + item);
  packet->ItemCount = static_cast<std::uint16_t>(packet->items.size());
  SetModifiedFlag();
  return true;
}

bool ProjectRecords::DeleteSequenceGroup(int seq, int entry) {
  Device* d = GetSequence(seq);
  if (!d || !ValidIndex(d->entries, entry)) return false;
  d->entries.erase(d->entries.begin() + entry);
  d->GidCount = static_cast<std::uint16_t>(d->entries.size());
  SetModifiedFlag();
  return true;
}

bool ProjectRecords::DeleteBACnetObject(int map, int row) {
  BACnet* b = GetBACnet(map);
  if (!b) return false;
  const int n = UsedRows(b->ObjectCount);
  if (row < 0 || row >= n) return false;
  for (int r = row; r + 1 < n; ++r) {
    b->rows[static_cast<std::size_t>(r)] = b->rows[static_cast<std::size_t>(r + 1)];
    b->desc[static_cast<std::size_t>(r)] = b->desc[static_cast<std::size_t>(r + 1)];
  }
  if (row == n - 1) {
    b->rows[static_cast<std::size_t>(row)] = BACnetObject{};
    b->desc[static_cast<std::size_t>(row)].Clear();
  }
  b->ObjectCount = static_cast<std::uint16_t>(n - 1);
  SetModifiedFlag();
  return true;
}

bool ProjectRecords::DeleteModbusAdvanceItem(int set, int table, int row) {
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

void ProjectRecords::MoveItemUp(int kind, int list, int selected, int index, int item) {
  if (kind == kMoveCommand) {
    if (Group* g = GetGroup(list, selected)) MoveBy(g->commands, index, -1);
  } else if (kind == kMoveTxItem || kind == kMoveRxItem) {
    if (PacketHead* p = GetPacket(list, selected, kind - 5, index)) MoveBy(p->items, item, -1);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(selected)) MoveBy(d->entries, index, -1);
  }
}

void ProjectRecords::MoveItemDown(int kind, int list, int selected, int index, int item) {
  if (kind == kMoveCommand) {
    if (Group* g = GetGroup(list, selected)) MoveBy(g->commands, index, 1);
  } else if (kind == kMoveTxItem || kind == kMoveRxItem) {
    if (PacketHead* p = GetPacket(list, selected, kind - 5, index)) MoveBy(p->items, item, 1);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(selected)) MoveBy(d->entries, index, 1);
  }
}

void ProjectRecords::MoveItemToTop(int kind, int list, int selected, int index) {
  if (kind == kMoveCommand) {
    if (Group* g = GetGroup(list, selected)) MoveToEnd(g->commands, index, true);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(selected)) MoveToEnd(d->entries, index, true);
  }
}

void ProjectRecords::MoveItemToBottom(int kind, int list, int selected, int index) {
  if (kind == kMoveCommand) {
    if (Group* g = GetGroup(list, selected)) MoveToEnd(g->commands, index, false);
  } else if (kind == kMoveSequenceEntry) {
    if (Device* d = GetSequence(selected)) MoveToEnd(d->entries, index, false);
  }
}

}  // namespace blx
