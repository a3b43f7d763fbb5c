// The slot scan's link for KQ-90: the one Modbus TCP link of the library
// the host configured, so one controller at a time, each exchange whole
// (open, read, response, close) when it begins.
#pragma once

#include "comm/slots/slot_scan.h"
#include "modules/kq90/core/search_links.h"

namespace kq90 {

class HostSlotLinks final : public comm::slots::SlotLinks {
 public:
  explicit HostSlotLinks(HostLink& host) : m_host(host) {}

  std::size_t Capacity() const override { return 1; }
  void Begin(std::size_t index, const comm::slots::SlotTarget& target,
             const std::array<std::uint8_t, 4>& readData) override;
  std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> Wait(int milliseconds) override;

 private:
  HostLink& m_host;
  std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> m_ended;
};

}  // namespace kq90
