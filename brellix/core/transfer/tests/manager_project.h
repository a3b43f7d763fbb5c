// A project of parts on a fake module behind the manager, for the manager
// route's section tests: recording services, an Orunel link block whose
// links open through the project's link settings, and the fake link.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brellix/core/project_file.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"
#include "brellix/core/transfer/tests/support/route_project.h"

namespace blxtest {

using Bytes = std::vector<std::uint8_t>;

// CRC-16/MODBUS, low byte first, as the module checks images.
inline Bytes WithCrc(Bytes b) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t byte : b) {
    crc ^= byte;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  b.push_back(static_cast<std::uint8_t>(crc));
  b.push_back(static_cast<std::uint8_t>(crc >> 8));
  return b;
}

inline Bytes Text(const std::string& s, std::size_t width) {
  Bytes b(width, 0);
  std::copy(s.begin(), s.end(), b.begin());
  return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct ManagerProject : RouteProject {
  explicit ManagerProject(int family = blx::kOrunel) : RouteProject(family) {
    notifier.uiTexts = {{9, "Transfer"}};
    records.comm[blx::kAutoRetry] = 3;
    records.comm[blx::kTimeout] = 400;
    records.comm[blx::kDriverID] = 3;
    side.projectLinks = true;
  }
  blx::ManagerRoute Route() { return blx::ManagerRoute(*this, link); }
  // The module record at (rack, slot) with its map.
  void AddModuleAt(int rack, int slot) {
    ASSERT_TRUE(edits.AddModule());
    records.Modules().Get(records.Modules().Count() - 1)->Rack = rack;
    records.Modules().Get(records.Modules().Count() - 1)->Slot = slot;
  }
  // Frames sent since the last call.
  std::vector<SentFrame> TakeFrames() {
    std::vector<SentFrame> f(link.sent.begin() + static_cast<long>(taken), link.sent.end());
    taken = link.sent.size();
    return f;
  }

  FakeManagerLink link;
  std::size_t taken = 0;
};

}  // namespace blxtest
