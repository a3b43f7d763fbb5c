/*
 * Begin blocks for a complete exchange and queues the answer under the caller's index; Wait then
 * hands over what is queued without using its timeout.
 */
#include "modules/kq90/core/host_slot_links.h"

#include <arpa/inet.h>

#include <algorithm>
#include <utility>

#include "comm/slots/slot_words.h"

namespace kq90 {

void HostSlotLinks::Begin(std::size_t index, const comm::slots::SlotTarget& target,
                          const std::array<std::uint8_t, 4>& readData) {
  comm::slots::SlotAnswer answer;
  if (m_host.OpenModbusTCPSocket(htonl(target.address)) >= 0) {
    // Set even if the read then fails, so an answer that opened but has no data differs from one
    // that never connected.
    answer.opened = true;
    std::uint8_t words[2 * comm::slots::kSlotWordCount] = {};
    int got = 0;
    if (m_host.RequestData(0, comm::slots::kReadHoldingRegisters, readData.data(),
                           static_cast<int>(readData.size())) > 0)
      got = m_host.ResponseData(words, sizeof words);
    m_host.CloseModbusSocket();
    if (got > 0) answer.data.emplace(words, words + std::min<int>(got, sizeof words));
  }
  m_ended.push_back({index, std::move(answer)});
}

std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> HostSlotLinks::Wait(int) {
  // Leaves the queue empty, so an answer is delivered once.
  return std::exchange(m_ended, {});
}

}  // namespace kq90
