// The slot scan's links over Modbus TCP connections of their own: up to
// Capacity() non-blocking connections at a time, all served from the
// calling thread with poll, so a slow or silent controller holds one
// place and never the caller's thread beyond one wait.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "comm/slots/slot_reply_reader.h"
#include "comm/slots/slot_scan.h"

namespace comm::slots {

struct SocketSlotOptions {
  std::size_t capacity = 32;
  int port = 502;             // redirectable for tests (QRV_MODBUS_TCP_PORT)
  int connectTimeoutMs = 3000;
  int replyTimeoutMs = 1000;  // from the request on
};

// The options the programs run with: port 502 as mapped, the connect
// time-out of comm/io (QRV_TCP_CONNECT_TIMEOUT_MS) and the Modbus reply
// time-out (QRV_MODBUS_TIMEOUT_MS).
SocketSlotOptions ProgramSlotOptions(std::size_t capacity);

class SocketSlotLinks final : public SlotLinks {
 public:
  explicit SocketSlotLinks(const SocketSlotOptions& options) : m_options(options) {}
  ~SocketSlotLinks() override;
  SocketSlotLinks(const SocketSlotLinks&) = delete;
  SocketSlotLinks& operator=(const SocketSlotLinks&) = delete;

  std::size_t Capacity() const override { return m_options.capacity; }
  void Begin(std::size_t index, const SlotTarget& target,
             const std::array<std::uint8_t, 4>& readData) override;
  std::vector<std::pair<std::size_t, SlotAnswer>> Wait(int milliseconds) override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Exchange {
    std::size_t index = 0;
    int fd = -1;
    bool connected = false;
    Clock::time_point deadline;
    SlotReplyReader reader;
  };

  // Sends the read on a connected exchange; false when it could not.
  bool SendRead(Exchange& exchange);
  // Reads what arrived; true when the exchange ended (answer set).
  bool Receive(Exchange& exchange, SlotAnswer& answer);
  void End(std::size_t at, SlotAnswer answer);

  SocketSlotOptions m_options;
  std::vector<Exchange> m_running;
  std::vector<std::pair<std::size_t, SlotAnswer>> m_ended;
};

}  // namespace comm::slots
