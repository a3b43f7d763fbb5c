/*
 * Writes a project to bytes and reads it back. Both directions run the same serializers over a
 * BlxArchive and go through magic, version, two integers written as zero, project info, link
 * parameters and then five sections in one fixed order, so a change on one side needs its match on
 * the other. Reading holds section, group and sequence counts against the bytes left before making
 * those records, and fills a scratch ProjectRecords that replaces the caller's only on success.
 */
#include "brellix/core/project_file.h"

#include "brellix/core/record_serializers.h"
#include "platform/archive.h"

namespace blx {

namespace {

constexpr char kMagic[] = "Brellix";
constexpr std::int32_t kSectionMarker = 1;

template <class Kind>
void StoreSection(const RecordList<Kind>& list, BlxArchive& ar, void (*one)(typename Kind::Record&, BlxArchive&)) {
  std::int32_t marker = kSectionMarker;
  std::int32_t count = list.Count();
  // I32 takes a variable, since the same call reads when the archive wraps a reader. An empty
  // section still stores marker and count, eight bytes.
  ar.I32(marker);
  ar.I32(count);
  for (auto& r : list) one(r, ar);
}

void StoreGroupList(GroupList& g, BlxArchive& ar) {
  // The head carries the group count that LoadGroupList loops on, so the recount has to come
  // before the head is written.
  GroupKind::Recount(g);
  SerializeGroupListHead(g, ar);
  for (Group& group : ListIn<GroupKind>(g)) SerializeGroupBody(group, ar);
}

void StoreSequence(Device& d, BlxArchive& ar) {
  SequenceEntryKind::Recount(d);
  SerializeSequenceHead(d, ar);
  for (GID& e : ListIn<SequenceEntryKind>(d)) SerializeGid(e, ar);
}

// Reads a section's marker (not checked) and count; the count must leave
// room for that many records of at least minSize bytes.
bool ReadSectionCount(BlxArchive& ar, std::size_t minSize, std::int32_t& count) {
  std::int32_t marker = 0;
  ar.I32(marker);
  ar.I32(count);
  // A negative count would turn into a huge size in the cast below.
  if (ar.Failed() || count < 0) return false;
  return ar.Has(static_cast<std::size_t>(count) * minSize);
}

bool LoadGroupList(GroupList& g, BlxArchive& ar) {
  SerializeGroupListHead(g, ar);
  // GroupCount comes from the file and may be as high as 65535, so it is held against the
  // remaining bytes before groups are allocated.
  if (ar.Failed() || !ar.Has(std::size_t{g.GroupCount} * kGroupHeadSize)) return false;
  for (std::uint16_t i = 0; i < g.GroupCount; ++i) {
    auto group = std::make_unique<Group>();
    if (!SerializeGroupBody(*group, ar)) return false;
    ListIn<GroupKind>(g).Add(std::move(group));
  }
  return true;
}

bool LoadSequence(Device& d, BlxArchive& ar) {
  SerializeSequenceHead(d, ar);
  if (ar.Failed() || !ar.Has(std::size_t{d.GidCount} * kGidSize)) return false;
  for (std::uint16_t i = 0; i < d.GidCount; ++i) {
    auto e = std::make_unique<GID>();
    SerializeGid(*e, ar);
    ListIn<SequenceEntryKind>(d).Add(std::move(e));
  }
  // The loop does not look at the outcome of SerializeGid, so a failed read is reported here.
  return !ar.Failed();
}

ProjectLoad LoadAll(platform::ArchiveReader& reader, ProjectRecords& r) {
  // The checks tell two cases apart: a string that cannot be read is kUnreadable, a readable but
  // different one is kBadMagic.
  const std::string magic = reader.ReadString();
  if (reader.Failed()) return ProjectLoad::kUnreadable;
  if (magic != kMagic) return ProjectLoad::kBadMagic;
  r.version = reader.ReadU16();
  if (reader.Failed()) return ProjectLoad::kUnreadable;
  // Only older versions are refused. The number read stays in r.version, and StoreProject writes
  // that same number.
  if (r.version < kOldestReadableVersion) return ProjectLoad::kOldVersion;
  reader.ReadI32();
  reader.ReadI32();

  BlxArchive ar(reader);
  SerializeProjectInfo(r.info, ar);
  SerializeCommParams(r.comm, ar);

  std::int32_t n = 0;
  if (!ReadSectionCount(ar, kModuleRecordSize, n)) return ProjectLoad::kUnreadable;
  // The loop makes no check of its own: a failed read is reported by the next ReadSectionCount.
  for (std::int32_t i = 0; i < n; ++i) {
    auto m = std::make_unique<BLXCOM>();
    SerializeModule(*m, ar);
    r.Modules().Add(std::move(m));
  }
  if (!ReadSectionCount(ar, kGroupListRecordSize, n)) return ProjectLoad::kUnreadable;
  for (std::int32_t i = 0; i < n; ++i) {
    auto g = std::make_unique<GroupList>();
    if (!LoadGroupList(*g, ar)) return ProjectLoad::kUnreadable;
    r.GroupLists().Add(std::move(g));
  }
  if (!ReadSectionCount(ar, kSequenceRecordSize, n)) return ProjectLoad::kUnreadable;
  for (std::int32_t i = 0; i < n; ++i) {
    auto d = std::make_unique<Device>();
    if (!LoadSequence(*d, ar)) return ProjectLoad::kUnreadable;
    r.Sequences().Add(std::move(d));
  }
  if (!ReadSectionCount(ar, kModAdvHeadSize + 4 * (kModAdvTableFixedSize + 256), n))
    return ProjectLoad::kUnreadable;
  for (std::int32_t i = 0; i < n; ++i) {
    auto m = std::make_unique<ModAdv>();
    SerializeModAdv(*m, ar);
    if (ar.Failed()) return ProjectLoad::kUnreadable;
    r.ModbusAdvances().Add(std::move(m));
  }
  if (!ReadSectionCount(ar, kBACnetFixedSize + 256, n)) return ProjectLoad::kUnreadable;
  for (std::int32_t i = 0; i < n; ++i) {
    auto b = std::make_unique<BACnet>();
    SerializeBACnetMap(*b, ar);
    if (ar.Failed()) return ProjectLoad::kUnreadable;
    // Every row the count names is in the file (a paste or an upload may
    // go past the 32 an add allows); only a count beyond the rows is cut.
    if (b->ObjectCount > kTableRows) b->ObjectCount = kTableRows;
    r.BACnets().Add(std::move(b));
  }
  return ar.Failed() ? ProjectLoad::kUnreadable : ProjectLoad::kOk;
}

}  // namespace

std::vector<std::uint8_t> StoreProject(ProjectRecords& r) {
  platform::ArchiveWriter writer;
  writer.WriteString(kMagic);
  writer.WriteU16(r.version);
  writer.WriteI32(0);
  writer.WriteI32(0);
  BlxArchive ar(writer);
  SerializeProjectInfo(r.info, ar);
  SerializeCommParams(r.comm, ar);
  StoreSection(r.Modules(), ar, SerializeModule);
  StoreSection(r.GroupLists(), ar, StoreGroupList);
  StoreSection(r.Sequences(), ar, StoreSequence);
  StoreSection(r.ModbusAdvances(), ar, SerializeModAdv);
  StoreSection(r.BACnets(), ar, SerializeBACnetMap);
  return writer.Bytes();
}

ProjectLoad LoadProject(const std::uint8_t* data, std::size_t size, ProjectRecords& out) {
  platform::ArchiveReader reader(data, size);
  ProjectRecords r;
  const ProjectLoad result = LoadAll(reader, r);
  // On any other result r is dropped and out keeps what it held.
  if (result == ProjectLoad::kOk) out = std::move(r);
  return result;
}

}  // namespace blx
