/*
 * Moves the fields of records between memory and a BlxArchive in a fixed order. The archive's
 * direction decides whether a field is written or read, so one field list serves both. Items,
 * descriptions, packets and groups branch on that direction, because their lengths and counts must
 * be settled before writing and checked before reading. A group travels as head, commands, TX
 * packets, then RX packets, each packet followed by its items, and its loader returns false once
 * the archive has failed.
 */
#include "brellix/core/record_serializers.h"

namespace blx {

namespace {

void Ints(std::int32_t* values, std::size_t n, BlxArchive& ar) {
  for (std::size_t i = 0; i < n; ++i) ar.I32(values[i]);
}

template <std::size_t N>
void Ints(std::array<std::int32_t, N>& values, BlxArchive& ar) {
  Ints(values.data(), N, ar);
}

// A word of the big-endian port image exchanged as a little-endian value.
void PortWordLE(PortParams& p, int w, BlxArchive& ar) {
  // When loading, this first value of v is only a placeholder. Image bytes 12 34 make the word
  // 0x1234, which travels as 34 12.
  std::uint16_t v = p.Word(w);
  ar.U16LE(v);
  if (ar.IsLoading()) p.SetWord(w, v);
}

void PortDWordLE(PortParams& p, int w, BlxArchive& ar) {
  std::uint32_t v = p.DWord(w);
  ar.U32LE(v);
  if (ar.IsLoading()) p.SetDWord(w, v);
}

// Where a port's table (a Modbus-advanced set, a BACnet map) belongs, as
// both store it after their names: rack, slot, port, the module's sync id
// and the spare words.
template <typename PortTable>
void SerializePortPlace(PortTable& t, BlxArchive& ar) {
  ar.I32(t.Rack);
  ar.I32(t.Slot);
  ar.I32(t.Port);
  // Big-endian, although the table fields both callers store after it are little-endian.
  ar.U16BE(t.SyncId);
  ar.U16BE(t.spareWord);
  Ints(t.spare, ar);
}

}  // namespace

void SerializeProjectInfo(ProjectInfo& info, BlxArchive& ar) {
  ar.Text(info.name);
  ar.Text(info.description);
  Ints(info.reserved, ar);
}

void SerializeCommParams(CommParam& comm, BlxArchive& ar) { Ints(comm, ar); }

// The 32 name bytes go through unswapped, while the numbers around them change byte order. The
// pieces add up to 180 + 32 + 4 + 8 + 32 = 256 bytes.
void SerializePortParams(PortParams& p, BlxArchive& ar) {
  for (int w = 0; w < 90; ++w) PortWordLE(p, w, ar);
  ar.Bytes(p.bytes.data() + 2 * kModuleNameWord, 32);
  PortWordLE(p, 106, ar);
  PortWordLE(p, 107, ar);
  PortDWordLE(p, kBacnetNetworkWord, ar);
  PortDWordLE(p, 110, ar);
  for (int w = 112; w < 128; ++w) PortWordLE(p, w, ar);
}

void SerializeModule(BLXCOM& m, BlxArchive& ar) {
  ar.Text(m.Name);
  ar.I32(m.Rack);
  ar.I32(m.Slot);
  ar.U16BE(m.SyncId);
  ar.U16BE(m.Model);
  ar.U32BE(m.FwVersion);
  Ints(m.reserved, ar);
  SerializePortParams(m.params, ar);
}

void SerializeGroupListName(GroupList& g, BlxArchive& ar) {
  ar.Text(g.Name);
  ar.U16BE(g.ListFlag);
  ar.U16BE(g.GroupCount);
}

void SerializeGroupListHead(GroupList& g, BlxArchive& ar) {
  ar.Text(g.spareText);
  ar.I32(g.Rack);
  ar.I32(g.Slot);
  ar.I32(g.ByteSize);
  ar.U16BE(g.SyncId);
  ar.U16BE(g.spareWord);
  Ints(g.spare, ar);
  SerializeGroupListName(g, ar);
}

void SerializeGroupHead(Group& g, BlxArchive& ar) {
  ar.U16BE(g.GroupId);
  ar.Text(g.GroupName);
  ar.U16BE(g.spare);
  ar.U16BE(g.CommandCount);
  ar.U16BE(g.TxCount);
  ar.U16BE(g.RxCount);
}

// The field widths add up to the 20 bytes of kCommandSize, which SerializeGroupBody multiplies by
// the command count; a field added here needs that constant raised with it.
void SerializeCommand(CmdStru& c, BlxArchive& ar) {
  ar.U16BE(c.CmdNo);
  ar.U8(c.CmdType);
  ar.U8(c.Retry);
  ar.U8(c.Repeat);
  ar.U8(c.spare);
  ar.U16BE(c.SendPacket);
  ar.U16BE(c.RecvPacket);
  ar.U8(c.SuccessAction);
  ar.U8(c.FailAction);
  ar.U16BE(c.SuccessGoto);
  ar.U16BE(c.FailGoto);
  ar.U16BE(c.SendWait);
  ar.U16BE(c.CmdTimeout);
}

void SerializePacketHead(PacketHead& p, BlxArchive& ar) {
  ar.Text(p.Name);
  ar.U16BE(p.ItemCount);
  ar.U16BE(p.ItemBytes);
}

void SerializePacketItem(PacketMsg& item, BlxArchive& ar) {
  ar.U8(item.ItemClass);
  ar.U8(item.ItemFormat);
  ar.U16BE(item.DataLength);
  if (ar.IsStoring()) {
    // Exactly DataLength bytes, whatever the array holds.
    std::vector<std::uint8_t> data(item.Data);
    // With DataLength 6 and four bytes held, two zeros are added; with DataLength 2, the bytes
    // after the second are left out. The record's own array stays as it is.
    data.resize(item.DataLength, 0);
    ar.Bytes(data.data(), data.size());
    return;
  }
  // Checked before the resize, so a claimed length of 65535 in a short stream allocates nothing.
  if (!ar.Has(item.DataLength)) return;
  const std::size_t at = item.Data.size();
  item.Data.resize(at + item.DataLength);
  ar.Bytes(item.Data.data() + at, item.DataLength);
}

void SerializeSequenceHead(Device& d, BlxArchive& ar) {
  ar.Text(d.Name);
  ar.Text(d.GroupListName);
  ar.Text(d.spareText);
  ar.I32(d.Rack);
  ar.I32(d.Slot);
  ar.I32(d.Port);
  ar.U16BE(d.GidCount);
  ar.U16BE(d.SyncId);
  ar.U16BE(d.spareWord);
  Ints(d.spare, ar);
}

// Puts the count first and leaves out the place, sync id and spares, so SerializeSequenceHead
// cannot read this form.
void SerializeSequenceImageHead(Device& d, BlxArchive& ar) {
  ar.U16BE(d.GidCount);
  ar.Text(d.Name);
}

void SerializeGid(GID& e, BlxArchive& ar) {
  ar.U16BE(e.GroupId);
  ar.U16BE(e.ErrorGroupId);
}

void SerializeModAdvItem(ModAdvItem& item, BlxArchive& ar) {
  ar.U8(item.conversion);
  ar.U8(item.length);
  ar.U8(item.slaveId);
  ar.U8(item.slaveArea);
  ar.U16LE(item.slaveAddress);
  ar.U16LE(item.masterAddress);
  ar.U16LE(item.spare);
}

void SerializeModAdvTable(ModAdvTable& t, BlxArchive& ar) {
  ar.Bytes(t.Enabled.data(), t.Enabled.size());
  for (auto& row : t.rows) SerializeModAdvItem(row, ar);
  ar.Bytes(t.SlaveKind.data(), t.SlaveKind.size());
  ar.Bytes(t.SlaveSubKind.data(), t.SlaveSubKind.size());
  ar.U16LE(t.spareWord);
  ar.U16LE(t.ItemCount);
  ar.U16LE(t.StateRegister);
  for (auto& d : t.desc) SerializeDescText(d, ar);
}

void SerializeModAdv(ModAdv& m, BlxArchive& ar) {
  ar.Text(m.Name);
  ar.Text(m.spareText);
  SerializePortPlace(m, ar);
  for (auto& t : m.tables) SerializeModAdvTable(t, ar);
}

void SerializeBACnetObject(BACnetObject& row, BlxArchive& ar) {
  ar.U8(row.BlxType);
  ar.U8(row.PlcType);
  ar.U16LE(row.BlxStart);
  ar.U16LE(row.PlcStart);
  ar.U16LE(row.ObjLength);
  for (auto& s : row.spare) ar.U16LE(s);
}

void SerializeBACnetMap(BACnet& b, BlxArchive& ar) {
  ar.Text(b.Name);
  SerializePortPlace(b, ar);
  ar.U16LE(b.ObjectCount);
  for (auto& row : b.rows) SerializeBACnetObject(row, ar);
  for (auto& d : b.desc) SerializeDescText(d, ar);
}

void SerializeDescText(DescText& d, BlxArchive& ar) {
  if (ar.IsStoring()) {
    // A length of 40 goes out as 32; sent as 40 it would come back empty, since the loader refuses
    // lengths above 32.
    std::uint8_t n = d.length > 32 ? 32 : d.length;
    ar.U8(n);
    ar.Bytes(d.chars.data(), n);
    return;
  }
  d.Clear();
  std::uint8_t n = 0;
  ar.U8(n);
  if (n > 32 || ar.Failed()) return;
  ar.Bytes(d.chars.data(), n);
  d.length = n;
}

std::uint16_t MeasureItemBytes(PacketHead& p) {
  std::size_t n = 0;
  for (const PacketMsg& item : ListIn<PacketItemKind>(p)) n += 4 + item.DataLength;
  return static_cast<std::uint16_t>(n);
}

bool SerializePacketWithItems(PacketHead& p, BlxArchive& ar) {
  auto items = ListIn<PacketItemKind>(p);
  if (ar.IsStoring()) {
    // The head goes out ahead of the items and a loader relies on its count, so both totals are
    // renewed in the record before SerializePacketHead runs.
    p.ItemCount = static_cast<std::uint16_t>(items.Count());
    p.ItemBytes = MeasureItemBytes(p);
    SerializePacketHead(p, ar);
    for (PacketMsg& item : items) SerializePacketItem(item, ar);
    return true;
  }
  SerializePacketHead(p, ar);
  // An item takes at least its 4-byte head, so a count of 1000 needs 4000 bytes left in the
  // stream. The data bytes are checked item by item in SerializePacketItem.
  if (!ar.Has(std::size_t{p.ItemCount} * kPacketItemHeadSize)) return false;
  for (std::uint16_t i = 0; i < p.ItemCount && !ar.Failed(); ++i) {
    auto item = std::make_unique<PacketMsg>();
    SerializePacketItem(*item, ar);
    items.Add(std::move(item));
  }
  return !ar.Failed();
}

void SyncGroupCounts(Group& g) { PacketKind::Recount(g); }

bool SerializeGroupBody(Group& g, BlxArchive& ar, std::uint32_t refuseFrom) {
  auto commands = ListIn<CommandKind>(g);
  if (ar.IsStoring()) {
    SyncGroupCounts(g);
    SerializeGroupHead(g, ar);
    for (CmdStru& c : commands) SerializeCommand(c, ar);
    for (int kind = 1; kind <= 2; ++kind) {
      for (PacketHead& p : PacketsIn(g, kind)) SerializePacketWithItems(p, ar);
    }
    return true;
  }
  SerializeGroupHead(g, ar);
  // With the default refuseFrom of 0x10000 no 16-bit count is refused; with kPastedGroupListLimit,
  // 999 passes and 1000 does not.
  if (ar.Failed() || g.CommandCount >= refuseFrom || g.TxCount >= refuseFrom || g.RxCount >= refuseFrom) {
    ar.Fail();
    return false;
  }
  // A lower bound, as packet items are not counted: 2 commands, 1 TX and 1 RX packet need 2 * 20 +
  // 2 * 36 = 112 bytes.
  const std::size_t least = std::size_t{g.CommandCount} * kCommandSize +
                            (std::size_t{g.TxCount} + g.RxCount) * kPacketHeadSize;
  if (!ar.Has(least)) return false;
  for (std::uint16_t i = 0; i < g.CommandCount && !ar.Failed(); ++i) {
    auto c = std::make_unique<CmdStru>();
    // The reset has to come before the read, or it could wipe fields just loaded.
    ResetCommandRecord(*c);
    SerializeCommand(*c, ar);
    commands.Add(std::move(c));
  }
  for (int kind = 1; kind <= 2; ++kind) {
    const std::uint16_t n = kind == 1 ? g.TxCount : g.RxCount;
    for (std::uint16_t i = 0; i < n && !ar.Failed(); ++i) {
      auto p = std::make_unique<PacketHead>();
      // A packet joins the group only once it is read in full. A failure here leaves the commands
      // and earlier packets in g, so the caller has to drop the group.
      if (!SerializePacketWithItems(*p, ar)) return false;
      PacketsIn(g, kind).Add(std::move(p));
    }
  }
  return !ar.Failed();
}

}  // namespace blx
