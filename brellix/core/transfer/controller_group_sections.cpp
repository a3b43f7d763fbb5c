// Group lists and sequences over the controller route. Neither download
// waits on the socket itself: only the handshake paces them.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/transfer/controller_route.h"

namespace blx {

namespace {
constexpr std::uint32_t kGroupListOffset = 0;
constexpr std::uint16_t kSequenceAddressPort1 = 0xD000;
constexpr std::uint16_t kSequenceAddressPort2 = 0xD800;

void PadToEven(std::vector<std::uint8_t>& image) {
  if (image.size() % 2) image.push_back(0);
}
}  // namespace

int ControllerRoute::DownloadGroupListsByPlc(int handle, int station, int position, int groupList) {
  // Length word, head, groups and check value; the buffer grows to the image.
  std::vector<std::uint8_t> image = m_doc.BuildGroupListImage(groupList);
  PadToEven(image);
  ProgressScope progress(m_doc, 10, 100);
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
  if (!m_doc.GetSequence(sequence)) return 1;
  ProgressScope progress(m_doc, 84, 100);
  std::vector<std::uint8_t> image = m_doc.BuildSequenceImage(sequence);  // check value included
  PadToEven(image);
  int chunk = 0;
  const Step s = WriteChunked(handle, station, position, WIN_WRITE_DATA, address, image, false,
                              [&] { progress->SetPos(chunk++); });
  if (s != Step::kDone) return Code(s, 1);
  progress->SetPos(100);
  return 1;
}

}  // namespace blx
