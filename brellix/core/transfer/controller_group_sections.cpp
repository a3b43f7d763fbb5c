// Group lists and sequences over the controller route. Neither download
// waits on the socket itself: only the handshake paces them.
#include <string>

#include "brellix/core/record_serializers.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/section_images.h"
#include "brellix/core/transfer_project.h"
#include "comm/ravlink.h"
#include "platform/archive.h"

namespace blx {

namespace {
constexpr std::uint32_t kGroupListOffset = 0;
constexpr std::uint16_t kSequenceAddressPort1 = 0xD000;
constexpr std::uint16_t kSequenceAddressPort2 = 0xD800;

constexpr int kSequenceBuffer = 1024;
constexpr int kSequenceHeadBytes = 34;
constexpr int kNameChars = 31;

void PadToEven(std::vector<std::uint8_t>& image) {
  if (image.size() % 2) image.push_back(0);
}
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The longest length word a group list of this program can carry: its head
// and groups filling the whole budget.
std::uint32_t LargestGroupListLength() {
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  GroupList head;
  SerializeGroupListName(head, ar);
  return static_cast<std::uint32_t>(writer.Bytes().size() + kGroupListBudget);
}

// True when the bytes before the two last ones give those two as their check value.
bool CheckValueMatches(const TransferProject& project, const std::vector<std::uint8_t>& image, std::size_t length) {
  std::vector<std::uint8_t> copy(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length - 2));
  copy.resize(length);
  project.link.InsertCRC(copy.data(), static_cast<int>(length - 2));
  return copy[length - 2] == image[length - 2] && copy[length - 1] == image[length - 1];
}
}  // namespace

int ControllerRoute::DownloadGroupListsByPlc(int handle, int station, int position, int groupList) {
  // Length word, head, groups and check value; the buffer grows to the image.
  std::vector<std::uint8_t> image = m_project.images.BuildGroupListImage(groupList);
  PadToEven(image);
  ProgressScope progress(m_project, 10, 100);
  const int fullChunks = static_cast<int>(image.size() / kWriteChunk);
  int pos = 0;
  const Step s = WriteChunked(handle, station, position, WIN_WRITE_GROUPS, kGroupListOffset, image, false, [&] {
    pos += 100 / fullChunks;
    progress->SetPos(pos);
  });
  if (s != Step::kDone) return Code(s, 1);
  progress->SetPos(100);
  return 1;
}

int ControllerRoute::DownloadSequencesByPlc(int handle, int station, int position, int port, int sequence) {
  const std::uint16_t address = port == 2 ? kSequenceAddressPort2 : kSequenceAddressPort1;
  if (!m_project.records.Sequences().Get(sequence)) return 1;
  // Longer than the module's sequence area: refused before anything is sent.
  if (!m_project.images.SequenceFitsModule(sequence)) return kSequenceTooLong;
  ProgressScope progress(m_project, 84, 100);
  std::vector<std::uint8_t> image = m_project.images.BuildSequenceImage(sequence);  // check value included
  PadToEven(image);
  int chunk = 0;
  const Step s = WriteChunked(handle, station, position, WIN_WRITE_DATA, address, image, false,
                              [&] { progress->SetPos(chunk++); });
  if (s != Step::kDone) return Code(s, 1);
  progress->SetPos(100);
  return 1;
}

int ControllerRoute::UploadGroupListsByPlc(int handle, int station, int position) {
  std::array<std::uint8_t, kWindowBufferSize> answer{};
  Pump();
  Step s = Exchange(handle, station, position, BuildReadGroupsFrame(kGroupListOffset, 2, 5), true, answer);
  if (s != Step::kDone) return Code(s, 1);
  const std::uint32_t length = U32(answer.data() + 6);
  if (length <= 4) return 1;
  // Refused before anything is read: no list of ours is that long.
  if (length > LargestGroupListLength()) return kGroupListTooLarge;
  const std::size_t stored = length + 6;  // length word, image, check value
  const int total = static_cast<int>(stored + (stored & 1));

  ProgressScope progress(m_project, 11, 100);
  const int fullChunks = total / kGroupReadChunk;
  int pos = 0;
  std::vector<std::uint8_t> image;
  s = ReadChunked(handle, station, position, WIN_READ_GROUPS, kGroupListOffset, total, image, [&] {
    pos += 100 / fullChunks;
    progress->SetPos(pos);
  });
  if (s != Step::kDone) return Code(s, 1);
  if (!CheckValueMatches(m_project, image, stored)) return -4;

  // Read in full into a list of its own; a list that does not read is taken out again.
  if (!m_project.edits.AddGroupList()) return kGroupListNotAdded;
  const int gl = m_project.records.GroupLists().Count() - 1;
  const std::string added = FieldText(m_project.records.GroupLists().Get(gl)->Name);
  image.resize(stored);
  if (!m_project.images.ReadGroupListImage(image, gl)) {
    m_project.records.GroupLists().Delete(gl);
    return kGroupListUnreadable;
  }
  GroupList& list = *m_project.records.GroupLists().Get(gl);
  const std::string received = UploadedName(FieldText(list.Name), added);
  std::string name = received;
  for (int k = 1; m_project.records.GroupLists().NameUsed(name, gl); ++k) {
    const std::string digits = std::to_string(k);
    name = received.substr(0, kNameChars - std::min<std::size_t>(digits.size(), kNameChars)) + digits;
  }
  m_project.records.GroupLists().Rename(gl, name);
  list.Slot = position - 99;
  m_project.side.SetModifiedFlag();
  progress->SetPos(100);
  return 1;
}

int ControllerRoute::UploadSequencesByPlc(int handle, int station, int position, int port) {
  const std::uint16_t address = port == 2 ? kSequenceAddressPort2 : kSequenceAddressPort1;
  ProgressScope progress(m_project, 83, 1);
  std::vector<std::uint8_t> image;
  Step s = ReadChunked(handle, station, position, WIN_READ_DATA, address, 2, image);
  if (s != Step::kDone) return Code(s, 1);
  const int entries = image[0] << 8 | image[1];
  const int total = kSequenceHeadBytes + 2 + 4 * entries;
  if (total > kSequenceBuffer) return -4;
  if (entries == 0) {
    progress->SetPos(1);
    return 1;
  }
  int chunk = 0;
  s = ReadChunked(handle, station, position, WIN_READ_DATA, address, total, image,
                  [&] { progress->SetPos(chunk++); });
  if (s != Step::kDone) return Code(s, 5);
  if (!CheckValueMatches(m_project, image, static_cast<std::size_t>(total))) return -11;

  const int extension = position - 99;
  const GroupList* list = m_project.records.GroupLists().Get(m_project.records.GroupLists().FindBySlot(extension));
  if (list) {
    // Without a new record nothing can be filled; never another sequence.
    if (!m_project.edits.AddSequence()) return -10;
    const int seq = m_project.records.Sequences().Count() - 1;
    const std::string kept = m_project.records.Sequences().Name(seq);
    if (!m_project.images.ReadSequenceImage(image, seq)) return -9;
    Device& d = *m_project.records.Sequences().Get(seq);
    d.GroupListName = list->Name;
    d.Slot = extension;
    d.Port = port;
    m_project.records.Sequences().Rename(seq, kept);
    m_project.side.SetModifiedFlag();
  }
  progress->SetPos(1);
  return 1;
}

}  // namespace blx
