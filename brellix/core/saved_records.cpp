/*
 * Finds the first place where two sets of project records would be stored differently, by running
 * both through the serializers and comparing the bytes. Collect walks the two sides in step and
 * appends one image per record to two parallel vectors, so equal indices mean the same record. The
 * first list whose counts differ stops the walk and is reported at once, even if an earlier record
 * differs in a field. Only when the counts agree are the images compared, and the first differing
 * byte is then traced back to its field.
 */
#include "brellix/core/saved_records.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "brellix/core/record_serializers.h"

namespace blx {
namespace {

// One record's stored image and where its fields start.
struct Image {
  std::string record;
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> starts;
};

template <class T>
Image Stored(std::string record, T& value, void (*serialize)(T&, BlxArchive&)) {
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  Image image{std::move(record), {}, {}};
  // Must come before the serializer runs, as the starts are noted while the fields are written.
  ar.MarkFieldStarts(&image.starts);
  serialize(value, ar);
  image.bytes = writer.Bytes();
  return image;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A list's records, or the difference in their count.
struct Images {
  std::vector<Image> images;
  std::optional<RecordDifference> counts;
};

void SerializePacket(PacketHead& packet, BlxArchive& ar) { SerializePacketWithItems(packet, ar); }

void SerializeSequence(Device& sequence, BlxArchive& ar) {
  // The count is brought in step before the head is stored, so a stale GidCount is not taken for a
  // difference. The entries share the sequence's image, so a different number of them shows as a
  // field of the sequence and not as a list count.
  SequenceEntryKind::Recount(sequence);
  SerializeSequenceHead(sequence, ar);
  for (GID& entry : ListIn<SequenceEntryKind>(sequence)) SerializeGid(entry, ar);
}

void SerializeListHead(GroupList& list, BlxArchive& ar) {
  GroupKind::Recount(list);
  SerializeGroupListHead(list, ar);
}

// The images of both sides in the file's order, a list's records one by
// one (a group by its head, commands and packets); a count that differs ends it.
class Collect {
 public:
  Collect(ProjectRecords& held, ProjectRecords& saved) : m_held(held), m_saved(saved) {}

  std::optional<RecordDifference> Run() {
    Pair("project information", m_held.info, m_saved.info, SerializeProjectInfo);
    Pair("link settings", m_held.comm, m_saved.comm, SerializeCommParams);
    Each<ModuleKind>("module", "", m_held, m_saved, SerializeModule);
    const int lists = Each<GroupListKind>("group list", "", m_held, m_saved, SerializeListHead);
    // Each returns 0 when the group list counts differ, so this loop then has no turns; a
    // difference inside one list's groups stops it through m_counts.
    for (int l = 0; l < lists && !m_counts; ++l) Groups(l);
    Each<SequenceKind>("sequence", "", m_held, m_saved, SerializeSequence);
    Each<ModbusAdvanceKind>("Modbus advance set", "", m_held, m_saved, SerializeModAdv);
    Each<BacnetKind>("BACnet map", "", m_held, m_saved, SerializeBACnetMap);
    // A count difference leaves later records without partners, so it is returned before the
    // images are looked at.
    if (m_counts) return m_counts;
    for (std::size_t i = 0; i < m_heldImages.size(); ++i)
      if (auto difference = Compare(m_heldImages[i], m_savedImages[i])) return difference;
    return std::nullopt;
  }

 private:
  template <class T>
  void Pair(const std::string& record, T& held, T& saved, void (*serialize)(T&, BlxArchive&)) {
    // Once a count differs nothing more is collected, which lets Run go on calling without a check
    // after each step.
    if (m_counts) return;
    m_heldImages.push_back(Stored(record, held, serialize));
    m_savedImages.push_back(Stored(record, saved, serialize));
  }

  // Both sides' records of a list; their count (the smaller on a difference).
  template <class Kind, class Owner>
  int Each(const std::string& kind, const std::string& owner, Owner& held, Owner& saved,
           void (*serialize)(typename Kind::Record&, BlxArchive&)) {
    if (m_counts) return 0;
    auto heldList = ListIn<Kind>(held);
    auto savedList = ListIn<Kind>(saved);
    if (heldList.Count() != savedList.Count()) {
      // Reads like "modules", or "commands of group 0 'Poll' of group list 0 'Main'" when the
      // owner is named.
      m_counts = RecordDifference{kind + "s" + owner, "count", std::to_string(heldList.Count()),
                                  std::to_string(savedList.Count())};
      return 0;
    }
    int i = 0;
    for (auto& record : heldList) {
      std::string name = kind + " " + std::to_string(i);
      // Kinds without a kName member go by their index alone. The name is the held side's, so a
      // renamed record is reported under its old name.
      if constexpr (requires { Kind::kName; }) name += " " + Quoted(FieldText(record.*Kind::kName));
      Pair(name + owner, record, *savedList.Get(i), serialize);
      ++i;
    }
    return i;
  }

  void Groups(int l) {
    GroupList& heldList = *ListIn<GroupListKind>(m_held).Get(l);
    GroupList& savedList = *ListIn<GroupListKind>(m_saved).Get(l);
    const std::string inList = " of group list " + std::to_string(l) + " " + Quoted(FieldText(heldList.Name));
    const int groups = ListIn<GroupKind>(heldList).Count();
    // The heads of the whole list are collected before the contents of its first group, so a
    // differing head in group 3 is reported ahead of a differing command in group 0. A result
    // other than the group count means the counts differ; an empty list gives 0 on both sides and
    // passes.
    if (Each<GroupKind>("group", inList, heldList, savedList, [](Group& g, BlxArchive& ar) {
          SyncGroupCounts(g);
          SerializeGroupHead(g, ar);
        }) != groups)
      return;
    for (int g = 0; g < groups && !m_counts; ++g) {
      Group& heldGroup = *ListIn<GroupKind>(heldList).Get(g);
      Group& savedGroup = *ListIn<GroupKind>(savedList).Get(g);
      const std::string inGroup = " of group " + std::to_string(g) + " " + Quoted(FieldText(heldGroup.GroupName)) + inList;
      Each<CommandKind>("command", inGroup, heldGroup, savedGroup, SerializeCommand);
      // Kind 1 is TX and 2 is RX. PacketsIn picks the list by this number at run time, so the
      // counts are compared here instead of in Each.
      for (int kind = 1; kind <= 2 && !m_counts; ++kind) {
        auto heldPackets = PacketsIn(heldGroup, kind);
        auto savedPackets = PacketsIn(savedGroup, kind);
        const std::string packet = kind == 1 ? "TX packet" : "RX packet";
        if (heldPackets.Count() != savedPackets.Count()) {
          m_counts = RecordDifference{packet + "s" + inGroup, "count", std::to_string(heldPackets.Count()),
                                      std::to_string(savedPackets.Count())};
          return;
        }
        for (int p = 0; p < heldPackets.Count(); ++p)
          Pair(packet + " " + std::to_string(p) + " " + Quoted(FieldText(heldPackets.Get(p)->Name)) + inGroup,
               *heldPackets.Get(p), *savedPackets.Get(p), SerializePacket);
      }
    }
  }

  // Whether a field's bytes read as a text: printable, zeros after. A field
  // of up to four bytes is one of the file's numbers, whatever its bytes.
  static bool IsText(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    if (to - from <= 4) return false;
    bool ended = false;
    // "Poll" followed by 28 zeros passes, but a character after a zero does not. A field of zeros
    // passes as well and is shown as ''. The range comes from the held image, so the saved bytes
    // may end before it does.
    for (std::size_t i = from; i < to && i < bytes.size(); ++i) {
      if (bytes[i] == 0) ended = true;
      else if (ended || bytes[i] < 0x20 || bytes[i] > 0x7E) return false;
    }
    return true;
  }

  // A field's bytes as a text, or in hex.
  static std::string Shown(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to, bool asText) {
    std::string shown;
    for (std::size_t i = from; i < to && i < bytes.size(); ++i) {
      if (asText) {
        if (bytes[i] != 0) shown += static_cast<char>(bytes[i]);
        continue;
      }
      // Room for a space, two hex digits and the closing zero.
      char two[4];
      std::snprintf(two, sizeof two, shown.empty() ? "%02X" : " %02X", bytes[i]);
      shown += two;
    }
    if (asText) return Quoted(shown);
    // No bytes are left to show when the image ends before the field starts.
    return shown.empty() ? "(nothing)" : shown;
  }

  static std::optional<RecordDifference> Compare(const Image& held, const Image& saved) {
    if (held.bytes == saved.bytes) return std::nullopt;
    // Ends at the first differing byte, or at the shorter image's length when one is the beginning
    // of the other.
    std::size_t at = 0;
    while (at < held.bytes.size() && at < saved.bytes.size() && held.bytes[at] == saved.bytes[at]) ++at;
    // The field the first different byte is in, by the held image's fields.
    std::size_t field = 0;
    while (field + 1 < held.starts.size() && held.starts[field + 1] <= at) ++field;
    // With starts 0, 32 and 96 and a first difference at byte 40, the field is 1 and the range
    // shown is bytes 32-95. The last field runs to the end of the held image.
    const std::size_t from = held.starts.empty() ? 0 : held.starts[field];
    const std::size_t to = field + 1 < held.starts.size() ? held.starts[field + 1] : held.bytes.size();
    // Both sides shown alike: as texts only when both are.
    const bool asText = IsText(held.bytes, from, to) && IsText(saved.bytes, from, to);
    return RecordDifference{held.record,
                            "field " + std::to_string(field) + " (bytes " + std::to_string(from) + "-" +
                                std::to_string(to - 1) + ")",
                            Shown(held.bytes, from, to, asText), Shown(saved.bytes, from, to, asText)};
  }

  // Not const, because storing a record may first correct the counts it carries.
  ProjectRecords& m_held;
  ProjectRecords& m_saved;
  std::vector<Image> m_heldImages, m_savedImages;
  std::optional<RecordDifference> m_counts;
};

}  // namespace

std::optional<RecordDifference> FirstRecordDifference(ProjectRecords& held, ProjectRecords& saved) {
  // A new Collect for each call, as Run adds to the image vectors and does not empty them.
  return Collect(held, saved).Run();
}

}  // namespace blx
