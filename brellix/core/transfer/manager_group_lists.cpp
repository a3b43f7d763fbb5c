// Group lists and sequences over the manager route. Both images end in the
// library's CRC, which the module checks on download and the upload checks
// on receipt.
#include <algorithm>
#include <utility>
#include <vector>

#include "brellix/core/record_serializers.h"
#include "brellix/core/transfer/manager_progress.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/section_images.h"
#include "brellix/core/transfer_project.h"
#include "comm/ravlink.h"
#include "platform/archive.h"

namespace blx {

namespace {

constexpr std::uint32_t kSequenceBase[2] = {0xD000, 0xD800};
constexpr std::size_t kAltEmptyImage = 6;
// The length word counts the name part and the groups; the budget bounds the groups.
constexpr std::uint32_t kLargestGroupListLength = kGroupListBudget + 36;
constexpr std::uint16_t kLargestSequenceEntries = RecordImages::kMaxSequenceEntries;

std::uint32_t SequenceBase(int port) { return kSequenceBase[port == 2 ? 1 : 0]; }

std::size_t GroupListChunk(const TransferProject& project) {
  return project.records.Family() == kIlkara ? kManagerSmallChunk : kManagerChunk;
}

// The document's image with the zero byte that makes its length even.
std::vector<std::uint8_t> PadToEven(std::vector<std::uint8_t> image) {
  if (image.size() & 1u) image.push_back(0);
  return image;
}

// Progress of the group-list transfers: 100 / (T / C) after each full chunk.
class ChunkSteps {
 public:
  ChunkSteps(ProgressSink& sink, std::size_t total, std::size_t chunk)
      : m_sink(sink), m_step(total / chunk >= 1 ? static_cast<int>(100 / (total / chunk)) : 0) {
    m_sink.SetPos(0);
  }
  void operator()() {
    m_sink.SetPos(m_pos);
    m_pos += m_step;
  }

 private:
  ProgressSink& m_sink;
  int m_step;
  int m_pos = 0;
};

bool CrcMatches(const TransferProject& project, const std::uint8_t* bytes, std::size_t length) {
  std::vector<std::uint8_t> work(bytes, bytes + length + 2);
  project.link.InsertCRC(work.data(), static_cast<int>(length));
  return work[length] == bytes[length] && work[length + 1] == bytes[length + 1];
}

// The group-list image (length word, name part, groups; CRC last) read into
// scratch records: true when the document's reader will take all of it.
bool GroupListImageParses(const std::vector<std::uint8_t>& image) {
  platform::ArchiveReader reader(image.data(), image.size() - 2);
  BlxArchive ar(reader);
  std::uint32_t length = 0;
  ar.U32BE(length);
  GroupList head;
  SerializeGroupListName(head, ar);
  if (ar.Failed()) return false;
  for (std::uint16_t i = 0; i < head.GroupCount; ++i) {
    Group scratch;
    if (!SerializeGroupBody(scratch, ar)) return false;
  }
  return !ar.Failed();
}

bool SequenceImageParses(const std::vector<std::uint8_t>& image) {
  platform::ArchiveReader reader(image.data(), image.size() - 2);
  BlxArchive ar(reader);
  Device head;
  SerializeSequenceImageHead(head, ar);
  return !ar.Failed() && ar.Has(std::size_t{head.GidCount} * kGidSize);
}

// Puts the record just added (the last) where the old one of the position
// was, and removes the old one.
template <typename List>
void ReplaceOld(int old, List list) {
  if (old < 0) return;
  const int last = list.Count() - 1;
  list.MoveBy(old, last - old);
  list.Delete(last);
}

}  // namespace

int ManagerRoute::DownloadGroupLists(const ManagerTarget& to, int groupList, bool resend) {
  ManagerProgress progress(m_project.progress, m_project.notifier, 100, 10);
  const std::size_t chunk = GroupListChunk(m_project);
  std::vector<std::uint8_t> image;
  if (resend && groupList == -1) {
    image.assign(kAltEmptyImage, 0);
  } else {
    // The callers pass lists they found; another index has nothing to send.
    if (!m_project.records.GroupLists().Get(groupList)) return -1;
    image = PadToEven(m_project.images.BuildGroupListImage(groupList));
  }
  ManagerExchange ex = MakeExchange();
  ChunkSteps steps(m_project.progress, image.size(), chunk);
  const int result = resend ? ex.WriteImageResending(to, kAreaGroupList, 0, image, chunk, steps)
                            : (ex.WriteImage(to, kAreaGroupList, 0, image, chunk, steps) ? 1 : -1);
  if (result != 1) return result;
  progress.Finish(100);
  return 1;
}

int ManagerRoute::DownloadGroupListsByManager(int link, int station, int rack, int slot, int groupList) {
  return DownloadGroupLists({link, station, rack, slot}, groupList, false);
}

int ManagerRoute::DownloadGroupListsAltByManager(int link, int station, int rack, int slot, int groupList) {
  return DownloadGroupLists({link, station, rack, slot}, groupList, true);
}

bool ManagerRoute::UploadGroupListsByManager(int link, int station, int rack, int slot) {
  const ManagerTarget to{link, station, rack, slot};
  const std::size_t chunk = GroupListChunk(m_project);
  ManagerExchange ex = MakeExchange();
  std::uint8_t word[4];
  if (!ex.Read(to, kAreaGroupList, 0, 2, word, ManagerExchange::Reply::kSingle)) return false;
  const std::uint32_t m = static_cast<std::uint32_t>(word[0]) << 24 | word[1] << 16 | word[2] << 8 | word[3];
  // No group list in the module: the project keeps its own.
  if (m <= 4) return true;
  if (m > kLargestGroupListLength) return false;
  const std::size_t total = m + 6 + (m & 1u);
  ManagerProgress progress(m_project.progress, m_project.notifier, 100, 11);
  std::vector<std::uint8_t> received(total, 0);
  ChunkSteps steps(m_project.progress, total, chunk);
  if (!ex.ReadImage(to, kAreaGroupList, 0, received.data(), total, chunk, steps)) return false;
  if (!CrcMatches(m_project, received.data(), m + 4)) return false;
  const std::vector<std::uint8_t> image(received.begin(), received.begin() + m + 6);
  if (!GroupListImageParses(image)) return false;

  const int old = m_project.records.GroupLists().FindByPosition(rack, slot, 0);
  if (m_project.records.GroupLists().Count() >= m_project.edits.GroupListLimit()) return false;
  if (!m_project.edits.AddGroupList()) return false;
  int index = m_project.records.GroupLists().Count() - 1;
  GroupList* list = m_project.records.GroupLists().Get(index);
  list->Rack = rack;
  list->Slot = slot;
  if (!m_project.images.ReadGroupListImage(image, index)) {
    m_project.records.GroupLists().Delete(index);
    return false;
  }
  ReplaceOld(old, m_project.records.GroupLists());
  if (old >= 0) index = old;
  m_project.records.GroupLists().Rename(index, FieldText(m_project.records.GroupLists().Get(index)->Name));
  // The size field shows the measured groups, as for a list built here.
  m_project.edits.UpdateGroupListSize(index);
  m_project.side.SetModifiedFlag();
  progress.Finish(100);
  return true;
}

int ManagerRoute::DownloadSequencesByManager(int link, int station, int rack, int slot, int port,
                                                 int sequence) {
  if (!m_project.records.Sequences().Get(sequence)) return 1;
  // Longer than the module's sequence area: refused before anything is sent.
  if (!m_project.images.SequenceFitsModule(sequence)) return -1;
  ManagerProgress progress(m_project.progress, m_project.notifier, 100, 84);
  const std::vector<std::uint8_t> image = PadToEven(m_project.images.BuildSequenceImage(sequence));
  ManagerExchange ex = MakeExchange();
  int chunksSent = 0;
  ProgressSink& sink = m_project.progress;
  if (!ex.WriteImage({link, station, rack, slot}, kAreaRegisters, SequenceBase(port), image, kManagerChunk,
                     [&] { sink.SetPos(chunksSent++); }))
    return -1;
  progress.Finish(100);
  return 1;
}

bool ManagerRoute::UploadSequencesByManager(int link, int station, int rack, int slot, int port) {
  ManagerProgress progress(m_project.progress, m_project.notifier, 1, 83);
  const ManagerTarget to{link, station, rack, slot};
  const std::uint32_t base = SequenceBase(port);
  ManagerExchange ex = MakeExchange();
  std::uint8_t word[2];
  if (!ex.Read(to, kAreaRegisters, base, 1, word, ManagerExchange::Reply::kSingle)) return false;
  const std::uint16_t w = static_cast<std::uint16_t>(word[0] << 8 | word[1]);
  // More entries than a 1024-byte image holds cannot come from a download.
  if (w > kLargestSequenceEntries) return false;
  if (w == 0) {
    progress.Finish(1);
    return true;
  }
  const std::size_t total = 4u * w + 36;
  std::vector<std::uint8_t> image(total, 0);
  if (!ex.ReadImage(to, kAreaRegisters, base, image.data(), total)) return false;
  if (!CrcMatches(m_project, image.data(), total - 2)) return false;
  if (!SequenceImageParses(image)) return false;

  const int groupList = m_project.records.GroupLists().FindByPosition(rack, slot, 0);
  if (groupList < 0) {
    progress.Finish(1);
    return true;
  }
  const int old = m_project.records.Sequences().FindByPosition(rack, slot, port, 0);
  if (m_project.records.Sequences().Count() >= m_project.edits.SequenceLimit()) return false;
  if (!m_project.edits.AddSequence()) return false;
  int index = m_project.records.Sequences().Count() - 1;
  Device* d = m_project.records.Sequences().Get(index);
  m_project.images.ReadSequenceImage(image, index);
  d->GroupListName = m_project.records.GroupLists().Get(groupList)->Name;
  d->Rack = rack;
  d->Slot = slot;
  d->Port = port;
  ReplaceOld(old, m_project.records.Sequences());
  if (old >= 0) index = old;
  m_project.records.Sequences().Rename(index, FieldText(m_project.records.Sequences().Get(index)->Name));
  m_project.side.SetModifiedFlag();
  progress.Finish(1);
  return true;
}

}  // namespace blx
