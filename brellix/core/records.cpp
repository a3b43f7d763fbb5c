/*
 * Gives the records their text and word accessors, the deep copy of a group, and their starting
 * values. Port words are put together byte by byte, so the image stays big-endian whatever the
 * processor's own order. A group copy first lets its lists copy themselves, then turns each
 * command's links from the original's records to the copy's. Module and command resets replace the
 * record and then set the defaults that are not zero, while the list head resets leave the owned
 * list and the tree node as they were.
 */
#include "brellix/core/records.h"

#include <algorithm>

namespace blx {

std::string DescText::Text() const {
  // A length byte above 32, say 40, still yields only the 32 characters held.
  const std::size_t n = std::min<std::size_t>(length, chars.size());
  return std::string(reinterpret_cast<const char*>(chars.data()), n);
}

void DescText::Set(std::string_view text) {
  // Clearing first zeroes the characters past a shorter text, which the defaulted equality
  // compares too.
  Clear();
  const std::size_t n = std::min(text.size(), chars.size());
  for (std::size_t i = 0; i < n; ++i) chars[i] = static_cast<std::uint8_t>(text[i]);
  length = static_cast<std::uint8_t>(n);
}

std::uint16_t PortParams::Word(int w) const {
  // Word w lies at bytes 2w and 2w+1, so word 108 is bytes 216 and 217; the caller keeps w within
  // 0 to 127.
  const auto i = static_cast<std::size_t>(w) * 2;
  return static_cast<std::uint16_t>((bytes[i] << 8) | bytes[i + 1]);
}

void PortParams::SetWord(int w, std::uint16_t v) {
  const auto i = static_cast<std::size_t>(w) * 2;
  bytes[i] = static_cast<std::uint8_t>(v >> 8);
  bytes[i + 1] = static_cast<std::uint8_t>(v);
}

std::uint32_t PortParams::DWord(int w) const {
  return (static_cast<std::uint32_t>(Word(w)) << 16) | Word(w + 1);
}

void PortParams::SetDWord(int w, std::uint32_t v) {
  SetWord(w, static_cast<std::uint16_t>(v >> 16));
  SetWord(w + 1, static_cast<std::uint16_t>(v));
}

namespace {

// The copy's record at the original's place in its list; null for none.
template <class T>
T* Counterpart(const T* original, const OwnedRecords<T>& from, const OwnedRecords<T>& to) {
  if (!original) return nullptr;
  // The place can stand for the record because a list copy keeps the order.
  const auto at = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == original; });
  return at == from.end() ? nullptr : to[static_cast<std::size_t>(at - from.begin())].get();
}

}  // namespace

GroupBody::GroupBody(const GroupBody& other) : GroupLists(other) {
  for (auto& cmd : commands) {
    cmd->successLink = Counterpart(cmd->successLink, other.commands, commands);
    cmd->failLink = Counterpart(cmd->failLink, other.commands, commands);
    // Each link is looked for in both packet lists, wherever it points.
    PacketHead* send = cmd->sendLink;
    PacketHead* recv = cmd->recvLink;
    cmd->sendLink = Counterpart(send, other.tx, tx);
    // A link found in neither list ends up null rather than pointing into the original group.
    if (!cmd->sendLink) cmd->sendLink = Counterpart(send, other.rx, rx);
    cmd->recvLink = Counterpart(recv, other.rx, rx);
    if (!cmd->recvLink) cmd->recvLink = Counterpart(recv, other.tx, tx);
  }
}

void ResetModuleRecord(BLXCOM& m) {
  // The node is carried over the reset, so the record keeps its tree item.
  const TreeItem node = m.node;
  m = BLXCOM{};
  m.node = node;
  PortParams& p = m.params;
  p.SetWord(kCom1Station, 247);
  p.SetWord(kCom1Baud, 3);
  p.SetWord(kCom1Timeout, 3000);
  p.SetWord(kCom2Station, 246);
  p.SetWord(kCom2Baud, 3);
  p.SetWord(kCom2Timeout, 3000);
  p.SetWord(kMapI1Start, 100);
  p.SetWord(kMapI2Start, 200);
  p.SetWord(kMapO1Start, 300);
  p.SetWord(kMapO2Start, 400);
  p.SetWord(kCom1Retry, 3);
  p.SetWord(kCom2Retry, 3);
  // 65536 is 0x00010000, so word 108 becomes 1 and word 109 becomes 0.
  p.SetDWord(kBacnetNetworkWord, 65536);
}

void ResetCommandRecord(CmdStru& c) {
  c = CmdStru{};
  c.SuccessAction = 2;
  c.FailAction = 2;
  c.CmdTimeout = 50;
}

void ResetGroupListHead(GroupList& g) {
  g.spareText.fill(0);
  g.Rack = g.Slot = g.ByteSize = 0;
  g.SyncId = g.spareWord = 0;
  g.spare.fill(0);
  g.Name.fill(0);
  g.ListFlag = 1;
  g.GroupCount = 0;
}

void ResetSequenceHead(Device& d) {
  d.Name.fill(0);
  d.GroupListName.fill(0);
  d.spareText.fill(0);
  d.Rack = d.Slot = d.Port = 0;
  d.GidCount = d.SyncId = d.spareWord = 0;
  d.spare.fill(0);
}

void ResetModbusAdvanceTable(ModAdvTable& t) { t = ModAdvTable{}; }

namespace ModAdvTables {
void Init(ModAdv& m) {
  for (auto& t : m.tables) ResetModbusAdvanceTable(t);
}
}  // namespace ModAdvTables

void ResetModbusAdvanceRecord(ModAdv& m) {
  m.Name.fill(0);
  m.spareText.fill(0);
  m.Rack = m.Slot = m.Port = 0;
  m.SyncId = m.spareWord = 0;
  m.spare.fill(0);
  ModAdvTables::Init(m);
}

void ResetBACnetMap(BACnet& b) {
  b.Name.fill(0);
  b.Rack = b.Slot = b.Port = 0;
  b.SyncId = b.spareWord = 0;
  b.spare.fill(0);
  b.ObjectCount = 0;
  // A default row is not all zeros: PlcStart is 600 and ObjLength is 1.
  b.rows.fill(BACnetObject{});
  b.desc.fill(DescText{});
}

}  // namespace blx
