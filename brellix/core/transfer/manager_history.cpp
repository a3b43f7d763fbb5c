// The COM port history upload over the manager route: both ports' ring
// blocks, put back into recording order.
#include <algorithm>
#include <vector>

#include "brellix/core/transfer/manager_progress.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {

struct HistoryLayout {
  std::size_t block, chunk, ring;
  std::uint32_t com1, com2;
};

constexpr HistoryLayout kOrunelHistory{2054, kManagerChunk, 2048, 0xE000, 0xE800};
constexpr HistoryLayout kIlkaraHistory{2048, kManagerSmallChunk, 2042, 0x3000, 0x3800};
constexpr std::size_t kHistoryBuffer = 2054;
constexpr std::size_t kHistoryHead = 6;

// False when an index lies outside the ring: nothing would be safe to copy.
bool ReorderRing(const std::vector<std::uint8_t>& block, std::size_t ring, HistoryArea& area) {
  std::copy(block.begin(), block.begin() + kHistoryHead, area.head.begin());
  const std::size_t h = static_cast<std::size_t>(block[0] << 8 | block[1]);
  const std::size_t t = static_cast<std::size_t>(block[2] << 8 | block[3]);
  if (h >= ring || t >= ring) return false;
  const auto ringStart = block.begin() + kHistoryHead;
  if (h < t) {
    std::copy(ringStart + h, ringStart + t + 1, area.data.begin());
  } else {
    // Wrapped: head to the ring's end, then the start up to (not with) the tail.
    const auto afterHead = std::copy(ringStart + h, ringStart + ring, area.data.begin());
    std::copy(ringStart, ringStart + t, afterHead);
  }
  return true;
}

}  // namespace

bool ManagerRoute::UploadHistoryByManager(int link, int station, int rack, int slot) {
  m_project.device.History(1) = HistoryArea{};
  m_project.device.History(2) = HistoryArea{};
  const bool ilkara = m_project.records.Family() == kIlkara;
  const HistoryLayout& layout = ilkara ? kIlkaraHistory : kOrunelHistory;
  if (!ilkara) SendShortCommandByManager(link, station, rack, slot, 0);
  ManagerProgress progress(m_project.progress, m_project.notifier, 2, 14);
  ManagerExchange ex = MakeExchange();
  const ManagerTarget to{link, station, rack, slot};
  for (int port = 1; port <= 2; ++port) {
    std::vector<std::uint8_t> block(kHistoryBuffer, 0);
    if (!ex.ReadImage(to, kAreaRegisters, port == 1 ? layout.com1 : layout.com2, block.data(), layout.block,
                      layout.chunk))
      return false;
    if (!ReorderRing(block, layout.ring, m_project.device.History(port))) return false;
    progress.Step();
  }
  progress.Finish(2);
  return true;
}

}  // namespace blx
