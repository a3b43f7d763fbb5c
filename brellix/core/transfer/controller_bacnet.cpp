// The module's BACnet object map over the controller route: the 17-word head
// and the object rows at 0x9800 in the data area, the descriptions at 0xA000
// in the text area.
#include <algorithm>

#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/section_images.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {
constexpr std::uint16_t kObjectTable = 0x9800;
constexpr std::uint16_t kObjectRows = 0x9811;
constexpr std::uint16_t kDescriptions = 0xA000;
constexpr int kHeadBytes = 34;
constexpr int kRowBytes = 16;
constexpr int kRowsSent = 32;  // the module keeps this many objects
}  // namespace

int ControllerRoute::DownloadBacnetByPlc(int handle, int station, int position, int bacnet) {
  ProgressScope progress(m_project, 197, 2);
  BACnet* map = m_project.records.BACnets().Get(bacnet);
  if (!map) {
    progress->SetPos(2);
    return 1;
  }
  // Name, the count word as stored and at most 32 rows.
  std::vector<std::uint8_t> table = m_project.images.BuildBACnetObjectImage(bacnet);
  table.resize(std::min<std::size_t>(table.size(), kHeadBytes + kRowBytes * kRowsSent));
  Step s = WriteChunked(handle, station, position, WIN_WRITE_DATA, kObjectTable, table, true);
  if (s != Step::kDone) return Code(s, 1);
  progress->StepIt();
  if (map->ObjectCount != 0) {
    // An image the module's text area cannot hold is refused before any of it goes.
    const auto image = BuildBacnetDescriptionImage(m_project.images, bacnet);
    if (!image) return -4;
    s = WriteChunked(handle, station, position, WIN_WRITE_TEXT, kDescriptions, *image, true);
    if (s != Step::kDone) return Code(s, 4);
  }
  progress->SetPos(2);
  return 1;
}

int ControllerRoute::UploadBacnetByPlc(int handle, int station, int position) {
  ProgressScope progress(m_project, 196, 3);
  std::vector<std::uint8_t> head;
  Step s = ReadChunked(handle, station, position, WIN_READ_DATA, kObjectTable, kHeadBytes, head);
  if (s != Step::kDone) return Code(s, 1);
  progress->StepIt();
  const int extension = position - 99;
  const int index = m_project.records.BACnets().FindBySlot(extension);
  BACnet* map = m_project.records.BACnets().Get(index);
  if (!map) {
    progress->SetPos(3);
    return 1;
  }
  const std::uint16_t count = BigEndian16(head.data() + 32);
  // A map holds 256 objects: a larger count is refused before the map changes.
  if (count > kTableRows) return kBacnetCountTooLarge;
  Name32 name{};
  std::copy_n(head.begin(), name.size(), name.begin());
  m_project.records.BACnets().Rename(index, UploadedName(FieldText(name), m_project.records.BACnets().Name(index)));
  map->Slot = extension;
  m_project.side.SetModifiedFlag();

  const int rows = std::min<int>(count, kRowsSent);
  if (rows) {
    std::vector<std::uint8_t> bytes;
    s = ReadChunked(handle, station, position, WIN_READ_DATA, kObjectRows, rows * kRowBytes, bytes);
    if (s != Step::kDone) return Code(s, 4);
    map->ObjectCount = count;
    for (int r = 0; r < rows; ++r) map->rows[r] = ReadBacnetObjectRow(bytes.data() + kRowBytes * r);
  }
  progress->StepIt();
  std::vector<std::uint8_t> desc;
  s = ReadDescriptionImage(handle, station, position, kDescriptions, desc);
  if (s != Step::kDone) return Code(s, 13);
  LoadDescriptionImage(desc, map->UsedRows(), map->desc.data());
  progress->StepIt();
  progress->SetPos(3);
  return 1;
}

}  // namespace blx
