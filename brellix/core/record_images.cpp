// Record images: the group, group-list, sequence, BACnet, description and
// module parameter images, and the readers of the group-list and sequence
// images.
#include "brellix/core/record_images.h"

#include "brellix/core/record_serializers.h"
#include "brellix/core/services.h"
#include "comm/ravlink.h"
#include "platform/archive.h"

namespace blx {

namespace {

// Turns records into the byte images a module holds and reads group list and sequence images back.
// Those two are built by storing the record through a BlxArchive over a memory writer, then
// appending two bytes for the link's check value. Their readers leave those two bytes out, read
// the head into a temporary record and hand the rest to the loading half of the same serializers,
// which take the entry count from the project's record, not from the archive.
void PutU16BE(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

}  // namespace

void RecordImages::SerializeGroup(BlxArchive& ar, int gl, int g, int) {
  Group* group = m_records.Groups(gl).Get(g);
  if (!group || !ar.IsStoring()) return;
  SerializeGroupBody(*group, ar);
}

bool RecordImages::SerializeGroupListGroups(BlxArchive& ar, int gl) {
  GroupList* list = m_records.GroupLists().Get(gl);
  if (!list || !ar.IsLoading()) return false;
  // Read every group first, so a broken image adds nothing.
  const std::uint16_t count = list->GroupCount;
  // Refuses a count the remaining bytes cannot hold even as bare heads, before any group is
  // allocated. A group can still run short in its body, which the loop catches.
  if (!ar.Has(std::size_t{count} * kGroupHeadSize)) return false;
  std::vector<std::unique_ptr<Group>> groups;
  for (std::uint16_t i = 0; i < count; ++i) {
    auto group = std::make_unique<Group>();
    if (!SerializeGroupBody(*group, ar)) return false;
    groups.push_back(std::move(group));
  }
  auto listed = m_records.Groups(gl);
  // Groups already listed stay ahead of the new ones: with 2 listed and 3 read, first is 2 and
  // only groups 2 to 4 have their links resolved below.
  const int first = listed.Count();
  for (auto& group : groups) {
    group->node = m_tree ? m_tree->InsertGroupNode(list->node, FieldText(group->GroupName)) : 0;
    listed.Append(std::move(group));
  }
  for (int g = first; g < listed.Count(); ++g) {
    m_records.ResolvePacketLinks(gl, g);
    m_records.ResolveCommandJumps(gl, g);
  }
  return true;
}

void RecordImages::SerializeSequenceImage(BlxArchive& ar, int seq) {
  Device* d = m_records.Sequences().Get(seq);
  if (!d) return;
  auto entries = m_records.SequenceEntries(seq);
  if (ar.IsStoring()) {
    // The head stores GidCount, so it must match the entries before the head is written.
    SequenceEntryKind::Recount(*d);
    SerializeSequenceImageHead(*d, ar);
    for (GID& e : entries) SerializeGid(e, ar);
    return;
  }
  if (!ar.Has(std::size_t{d->GidCount} * kGidSize)) return;
  for (std::uint16_t i = 0; i < d->GidCount; ++i) {
    auto e = std::make_unique<GID>();
    SerializeGid(*e, ar);
    // Add, not Append: Append would recount GidCount, this loop's bound, to 1 after the first
    // entry of an empty list and end the loop there.
    entries.Add(std::move(e));
  }
  SequenceEntryKind::Recount(*d);
}

void RecordImages::SerializeBACnetDescriptions(BlxArchive& ar, int map) {
  BACnet* b = m_records.BACnets().Get(map);
  if (!b) return;
  // No row count is stored, so a load reads as many texts as the map has used rows at that moment.
  for (int r = 0; r < b->UsedRows(); ++r) SerializeDescText(b->desc[static_cast<std::size_t>(r)], ar);
}

void RecordImages::SerializeModbusAdvanceTable(BlxArchive& ar, int table, int set) {
  ModAdv* m = m_records.ModbusAdvances().Get(set);
  if (!m || table < 0 || table > 3) return;
  ModAdvTable& t = m->tables[static_cast<std::size_t>(table)];
  for (int r = 0; r < t.UsedRows(); ++r) SerializeDescText(t.desc[static_cast<std::size_t>(r)], ar);
}

std::vector<std::uint8_t> RecordImages::BuildGroupListImage(int gl) {
  GroupList* list = m_records.GroupLists().Get(gl);
  if (!list) return {};
  platform::ArchiveWriter writer;
  // Holds the place of the length word, filled in once the groups are written.
  writer.WriteI32(0);
  BlxArchive ar(writer);
  GroupKind::Recount(*list);
  SerializeGroupListName(*list, ar);
  for (int g = 0; g < m_records.Groups(gl).Count(); ++g) SerializeGroup(ar, gl, g, 1);
  std::vector<std::uint8_t> image = writer.Bytes();
  // Counts neither its own four bytes nor the check value, which is not there yet. The loop stores
  // it high byte first: 300 becomes 00 00 01 2C.
  const std::uint32_t length = static_cast<std::uint32_t>(image.size() - 4);
  for (int i = 0; i < 4; ++i) image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  const std::size_t l = image.size();
  image.resize(l + 2);
  m_link.InsertCRC(image.data(), static_cast<int>(l));
  m_groupListImage = image;
  return image;
}

bool RecordImages::SequenceFitsModule(int seq) {
  const Device* d = m_records.Sequences().Get(seq);
  return d && static_cast<std::size_t>(m_records.SequenceEntries(seq).Count()) <= kMaxSequenceEntries;
}

std::vector<std::uint8_t> RecordImages::BuildSequenceImage(int seq) {
  if (!m_records.Sequences().Get(seq)) return {};
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  SerializeSequenceImage(ar, seq);
  std::vector<std::uint8_t> image = writer.Bytes();
  const std::size_t l = image.size();
  image.resize(l + 2);
  m_link.InsertCRC(image.data(), static_cast<int>(l));
  return image;
}

std::vector<std::uint8_t> RecordImages::BuildBACnetObjectImage(int map) {
  BACnet* b = m_records.BACnets().Get(map);
  if (!b) return {};
  std::vector<std::uint8_t> image(b->Name.begin(), b->Name.end());
  const int n = b->UsedRows();
  PutU16BE(image, static_cast<std::uint16_t>(n));
  for (int r = 0; r < n; ++r) {
    const BACnetObject& row = b->rows[static_cast<std::size_t>(r)];
    image.push_back(row.BlxType);
    image.push_back(row.PlcType);
    PutU16BE(image, row.BlxStart);
    PutU16BE(image, row.PlcStart);
    PutU16BE(image, row.ObjLength);
    for (std::uint16_t s : row.spare) PutU16BE(image, s);
  }
  return image;
}

std::vector<std::uint8_t> RecordImages::BuildModuleParamImage(int module) {
  BLXCOM* m = m_records.Modules().Get(module);
  if (!m) return {};
  // The offset is a word index doubled to bytes. The name is written into the module's own
  // parameters, so building the image also updates the record.
  std::copy(m->Name.begin(), m->Name.end(), m->params.bytes.begin() + 2 * kModuleNameWord);
  return std::vector<std::uint8_t>(m->params.bytes.begin(), m->params.bytes.end());
}

bool RecordImages::ReadGroupListImage(const std::vector<std::uint8_t>& image, int gl) {
  GroupList* list = m_records.GroupLists().Get(gl);
  if (!list || image.size() < 2) return false;
  platform::ArchiveReader reader(image.data(), image.size() - 2);
  BlxArchive ar(reader);
  std::uint32_t length = 0;
  ar.U32BE(length);
  GroupList head;
  SerializeGroupListName(head, ar);
  if (ar.Failed()) return false;
  // The groups go in only when all of them could be read.
  const std::uint16_t keptCount = list->GroupCount;
  // SerializeGroupListGroups takes its count from the list, so the image's count is lent to it and
  // put back on failure.
  list->GroupCount = head.GroupCount;
  if (!SerializeGroupListGroups(ar, gl)) {
    list->GroupCount = keptCount;
    return false;
  }
  list->Name = head.Name;
  list->ListFlag = head.ListFlag;
  SetNodeText(list->node, FieldText(list->Name));
  // An image without groups appends nothing and leaves GroupCount at 0, though the list may hold
  // groups; this sets it right.
  GroupKind::Recount(*list);
  return true;
}

bool RecordImages::ReadSequenceImage(const std::vector<std::uint8_t>& image, int seq) {
  Device* d = m_records.Sequences().Get(seq);
  if (!d || image.size() < 2) return false;
  platform::ArchiveReader reader(image.data(), image.size() - 2);
  BlxArchive ar(reader);
  Device head;
  SerializeSequenceImageHead(head, ar);
  // Checked before Clear, so an image too short for its entries leaves the sequence as it was.
  if (ar.Failed() || !ar.Has(std::size_t{head.GidCount} * kGidSize)) return false;
  m_records.SequenceEntries(seq).Clear();
  d->Name = head.Name;
  d->GidCount = head.GidCount;
  SetNodeText(d->node, FieldText(d->Name));
  SerializeSequenceImage(ar, seq);
  return !ar.Failed();
}

void RecordImages::SetNodeText(TreeItem node, const std::string& text) {
  if (m_tree) m_tree->SetNodeText(node, text);
}

}  // namespace blx
