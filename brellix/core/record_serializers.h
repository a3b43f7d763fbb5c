// One serializer per record kind, working in both directions on the same
// archive. Together they give the project file's layout and the record
// images: numbers the document holds natively travel big-endian, the fields
// of the device images (port parameters, Modbus-advanced tables, BACnet
// rows) little-endian, int32 little-endian, texts at their full width.
#pragma once

#include "brellix/core/blx_archive.h"
#include "brellix/core/record_kinds.h"
#include "brellix/core/records.h"

namespace blx {

// Image sizes the readers check counts against before they allocate.
constexpr std::size_t kModuleRecordSize = 316;
constexpr std::size_t kGroupListRecordSize = 100;
constexpr std::size_t kGroupHeadSize = 42;
constexpr std::size_t kCommandSize = 20;
constexpr std::size_t kPacketHeadSize = 36;
constexpr std::size_t kPacketItemHeadSize = 4;
constexpr std::size_t kSequenceRecordSize = 130;
constexpr std::size_t kGidSize = 4;
constexpr std::size_t kModAdvHeadSize = 96;
constexpr std::size_t kModAdvTableFixedSize = 3334;
constexpr std::size_t kBACnetFixedSize = 4162;
// A clipboard group image claiming that many commands, TX or RX packets
// cannot come from a copy in this program; it is refused whole.
constexpr std::uint16_t kPastedGroupListLimit = 1000;

void SerializeProjectInfo(ProjectInfo& info, BlxArchive& ar);
void SerializeCommParams(CommParam& comm, BlxArchive& ar);
void SerializePortParams(PortParams& params, BlxArchive& ar);
void SerializeModule(BLXCOM& module, BlxArchive& ar);
void SerializeGroupListName(GroupList& list, BlxArchive& ar);
void SerializeGroupListHead(GroupList& list, BlxArchive& ar);
void SerializeGroupHead(Group& group, BlxArchive& ar);
void SerializeCommand(CmdStru& command, BlxArchive& ar);
void SerializePacketHead(PacketHead& packet, BlxArchive& ar);
// Loading appends the data bytes to the item's data array.
void SerializePacketItem(PacketMsg& item, BlxArchive& ar);
void SerializeSequenceHead(Device& sequence, BlxArchive& ar);
void SerializeSequenceImageHead(Device& sequence, BlxArchive& ar);
void SerializeGid(GID& entry, BlxArchive& ar);
void SerializeModAdvItem(ModAdvItem& item, BlxArchive& ar);
void SerializeModAdvTable(ModAdvTable& table, BlxArchive& ar);
void SerializeModAdv(ModAdv& set, BlxArchive& ar);
void SerializeBACnetObject(BACnetObject& row, BlxArchive& ar);
void SerializeBACnetMap(BACnet& map, BlxArchive& ar);
// Variable form: length byte L, then L characters; a length of 33 or more
// reads as an empty description with no characters.
void SerializeDescText(DescText& desc, BlxArchive& ar);

// A packet's ItemBytes as the writers set it: 4 per item plus the data.
std::uint16_t MeasureItemBytes(PacketHead& packet);

// Storing: a packet head (ItemBytes set afresh) and its items. Loading:
// reads the head and appends ItemCount new items; false when refused.
bool SerializePacketWithItems(PacketHead& packet, BlxArchive& ar);
// Storing: the group image (head, commands, TX and RX packets). Loading:
// the same into an empty group; false (nothing usable) when the stream is
// short or claims a list of refuseFrom or more.
bool SerializeGroupBody(Group& group, BlxArchive& ar, std::uint32_t refuseFrom = 0x10000);

// Counts kept in step with list lengths.
void SyncGroupCounts(Group& group);

}  // namespace blx
