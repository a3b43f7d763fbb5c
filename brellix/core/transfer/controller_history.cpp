// The two COM port histories over the controller route: each port's 6-byte
// head and 2048-byte ring read from the data area and stored oldest byte
// first in the document's history area.
#include <algorithm>

#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {
constexpr std::uint16_t kHistoryPort1 = 0xE000;
constexpr std::uint16_t kHistoryPort2 = 0xE800;
constexpr int kHistoryHeadBytes = 6;
constexpr int kRing = 2048;
constexpr int kHistoryBytes = kHistoryHeadBytes + kRing;
constexpr std::uint16_t kRecordingOff = 0;
}  // namespace

bool ControllerRoute::UploadHistoryByPlc(int handle, int station, int position) {
  m_project.device.History(1) = HistoryArea{};
  m_project.device.History(2) = HistoryArea{};
  SendShortCommandByPlc(handle, station, position, kRecordingOff);
  ProgressScope progress(m_project, 14, 100);
  for (int port = 1; port <= 2; ++port) {
    std::vector<std::uint8_t> bytes;
    if (ReadChunked(handle, station, position, WIN_READ_DATA, port == 1 ? kHistoryPort1 : kHistoryPort2,
                    kHistoryBytes, bytes) != Step::kDone)
      return false;
    HistoryArea& area = m_project.device.History(port);
    std::copy_n(bytes.begin(), kHistoryHeadBytes, area.head.begin());
    const int start = bytes[0] << 8 | bytes[1];
    const int end = bytes[2] << 8 | bytes[3];
    // Indexes outside the ring are no history of this module.
    if (start >= kRing || end >= kRing) return false;
    const auto ring = bytes.begin() + kHistoryHeadBytes;
    if (start < end) {
      std::copy(ring + start, ring + end + 1, area.data.begin());
    } else {
      const auto after = std::copy(ring + start, ring + kRing, area.data.begin());
      std::copy(ring, ring + end, after);
    }
    progress->SetPos(port - 1);
  }
  progress->SetPos(100);
  return true;
}

}  // namespace blx
