// Device transfers whose status reads put the module's status words into
// the project's status area as the routes do (cleared first, high byte
// first), and whose Clear Log empties the module's log.
#pragma once

#include <algorithm>
#include <vector>

#include "support/device_transfers.h"

namespace blxtest {

class StatusDevice : public DeviceTransfers {
 public:
  std::vector<std::uint16_t> status;  // words 0-19
  bool ReadModuleStatusByPlc(int l, int s, int p) override {
    RecordingTransfers::ReadModuleStatusByPlc(l, s, p);
    return Fill(9);
  }
  bool ReadModuleStatusByManager(int l, int s, int r, int sl) override {
    RecordingTransfers::ReadModuleStatusByManager(l, s, r, sl);
    return Fill(9);
  }
  bool ReadModuleStatusLongByManager(int l, int s, int r, int sl) override {
    RecordingTransfers::ReadModuleStatusLongByManager(l, s, r, sl);
    return Fill(20);
  }
  bool ClearModuleLogByManager(int l, int s, int r, int sl, int v) override {
    RecordingTransfers::ClearModuleLogByManager(l, s, r, sl, v);
    status.assign(20, 0);
    return true;
  }

 private:
  bool Fill(std::size_t words) {
    blx::ModuleStatusArea& area = project->areas.ModuleStatus();
    std::fill(area.begin(), area.begin() + static_cast<long>(2 * words), std::uint8_t{0});
    for (std::size_t i = 0; i < words && i < status.size(); ++i) {
      area[2 * i] = static_cast<std::uint8_t>(status[i] >> 8);
      area[2 * i + 1] = static_cast<std::uint8_t>(status[i] & 0xFF);
    }
    return true;
  }
};

}  // namespace blxtest
