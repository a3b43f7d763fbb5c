#include "brellix/core/record_stage.h"

#include <algorithm>

namespace blx {

namespace {

template <class T>
void CopyFlat(const RecordList<T>& from, RecordList<T> to) {
  to.Clear();
  for (const auto& r : from) to.Add(std::make_unique<typename T::Record>(r)).node = 0;
}

std::vector<std::unique_ptr<PacketHead>> CopyPackets(const std::vector<std::unique_ptr<PacketHead>>& from) {
  std::vector<std::unique_ptr<PacketHead>> to;
  to.reserve(from.size());
  for (const auto& p : from) {
    auto c = std::make_unique<PacketHead>();
    c->Name = p->Name;
    c->ItemCount = p->ItemCount;
    c->ItemBytes = p->ItemBytes;
    for (const auto& item : p->items) c->items.push_back(std::make_unique<PacketMsg>(*item));
    to.push_back(std::move(c));
  }
  return to;
}

// The copy's element at the original's index; null for none.
template <class T>
T* Counterpart(const T* original, const std::vector<std::unique_ptr<T>>& from,
               const std::vector<std::unique_ptr<T>>& to) {
  if (!original) return nullptr;
  const auto at = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == original; });
  return at == from.end() ? nullptr : to[static_cast<std::size_t>(at - from.begin())].get();
}

std::unique_ptr<Group> CopyGroup(const Group& g) {
  auto c = std::make_unique<Group>();
  c->GroupId = g.GroupId;
  c->GroupName = g.GroupName;
  c->spare = g.spare;
  c->CommandCount = g.CommandCount;
  c->TxCount = g.TxCount;
  c->RxCount = g.RxCount;
  c->tx = CopyPackets(g.tx);
  c->rx = CopyPackets(g.rx);
  for (const auto& cmd : g.commands) c->commands.push_back(std::make_unique<CmdStru>(*cmd));
  for (auto& cmd : c->commands) {
    cmd->successLink = Counterpart<CmdStru>(cmd->successLink, g.commands, c->commands);
    cmd->failLink = Counterpart<CmdStru>(cmd->failLink, g.commands, c->commands);
    PacketHead* send = cmd->sendLink;
    PacketHead* recv = cmd->recvLink;
    cmd->sendLink = Counterpart<PacketHead>(send, g.tx, c->tx);
    if (!cmd->sendLink) cmd->sendLink = Counterpart<PacketHead>(send, g.rx, c->rx);
    cmd->recvLink = Counterpart<PacketHead>(recv, g.rx, c->rx);
    if (!cmd->recvLink) cmd->recvLink = Counterpart<PacketHead>(recv, g.tx, c->tx);
  }
  return c;
}

std::unique_ptr<GroupList> CopyGroupList(const GroupList& l) {
  auto c = std::make_unique<GroupList>();
  c->spareText = l.spareText;
  c->Rack = l.Rack;
  c->Slot = l.Slot;
  c->ByteSize = l.ByteSize;
  c->SyncId = l.SyncId;
  c->spareWord = l.spareWord;
  c->spare = l.spare;
  c->Name = l.Name;
  c->ListFlag = l.ListFlag;
  c->GroupCount = l.GroupCount;
  for (const auto& g : l.groups) c->groups.push_back(CopyGroup(*g));
  return c;
}

std::unique_ptr<Device> CopySequence(const Device& d) {
  auto c = std::make_unique<Device>();
  c->Name = d.Name;
  c->GroupListName = d.GroupListName;
  c->spareText = d.spareText;
  c->Rack = d.Rack;
  c->Slot = d.Slot;
  c->Port = d.Port;
  c->GidCount = d.GidCount;
  c->SyncId = d.SyncId;
  c->spareWord = d.spareWord;
  c->spare = d.spare;
  for (const auto& e : d.entries) c->entries.push_back(std::make_unique<GID>(*e));
  return c;
}

}  // namespace

void CopyRecords(ProjectRecords& from, ProjectRecords& to) {
  to.version = from.version;
  to.info = from.info;
  to.comm = from.comm;
  CopyFlat(from.Modules(), to.Modules());
  CopyFlat(from.ModbusAdvances(), to.ModbusAdvances());
  to.BACnets().Clear();
  for (const BACnet& b : from.BACnets()) to.BACnets().Add(std::make_unique<BACnet>(b));
  to.GroupLists().Clear();
  for (const GroupList& l : from.GroupLists()) to.GroupLists().Add(CopyGroupList(l));
  to.Sequences().Clear();
  for (const Device& d : from.Sequences()) to.Sequences().Add(CopySequence(d));
}

RecordStage::RecordStage(ProjectRecords& records, Start start) : m_records(records) {
  ProjectRecords standIn;
  if (start == Start::kCopy) {
    CopyRecords(records, standIn);
  } else {
    standIn.version = records.version;
    standIn.info = records.info;
    standIn.comm = records.comm;
  }
  m_own = std::move(records);
  records = std::move(standIn);
}

RecordStage::~RecordStage() {
  if (!m_keep) m_records = std::move(m_own);
}

}  // namespace blx
