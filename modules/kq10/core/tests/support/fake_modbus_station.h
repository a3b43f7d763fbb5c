// A Modbus station behind the Modbus master library, as a device answers:
// discrete inputs (function 2) and holding registers (function 3) by
// address, silence for the addresses told, a broken link that sends
// nothing, and a delay per request and reply wait for a slow line. It
// counts every use while the link is closed. Thread-safe: the I/O
// monitor's thread calls it.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "modules/framework/core/protocol/modbus_link.h"

namespace kq10test {

struct ModbusRequest {
  int station, function;
  std::uint16_t address, count;
  bool operator==(const ModbusRequest&) const = default;
};

// RequestData prepares the answer in m_reply, ReadSelect tells whether one is waiting, and
// ResponseData hands it out once and clears it. The public fields take no lock of their own, so go
// through Change once another thread is polling.
class FakeModbusStation : public fw::ModbusLink {
 public:
  int station = 1;
  // An address with no entry reads as off, and in registers as 0.
  std::map<std::uint16_t, bool> inputs;
  std::map<std::uint16_t, std::uint16_t> registers;
  // Matched against a request's first address only: with 12 in here, a read of 5 from 10 is still
  // answered.
  std::set<std::uint16_t> silent;
  bool broken = false;
  std::chrono::microseconds delay{0};

  int OpenModbusSerial(const char*, int, int, char, int, int) override { return Open(); }
  int OpenModbusTCPSocket(std::uint32_t) override { return Open(); }
  int CloseSerial() override { return Close(); }
  int CloseSocket() override { return Close(); }

  int RequestData(int to, int function, const unsigned char* data, int length) override {
    // Sleeps before taking the lock, so the test can still call Change or Log during a slow
    // request.
    Pause();
    const std::lock_guard lock(m_mutex);
    if (!m_open) ++m_usedClosed;
    // Drops any unread reply first, so a failed or silent request cannot be answered with the
    // previous one's data.
    m_reply.reset();
    if (broken || length != 4) return -1;
    // Address and count arrive high byte first: 00 10 00 02 is two items from address 16.
    const ModbusRequest r{to, function, static_cast<std::uint16_t>(data[0] << 8 | data[1]),
                          static_cast<std::uint16_t>(data[2] << 8 | data[3])};
    m_log.push_back(r);
    // Silence looks like a successful send: the request is already logged and 4 comes back, but
    // m_reply stays empty, so ReadSelect gives 0.
    if (to != station || silent.count(r.address)) return 4;
    std::vector<unsigned char> bytes;
    if (function == 2) {
      // Rounds up to whole bytes: 10 inputs give 17 / 8 = 2 bytes.
      bytes.assign((r.count + 7) / 8, 0);
      for (int i = 0; i < r.count; ++i) {
        const auto it = inputs.find(static_cast<std::uint16_t>(r.address + i));
        // The lowest address goes in the lowest bit: the input at offset 9 is bit 1 of byte 1.
        if (it != inputs.end() && it->second) bytes[i / 8] |= static_cast<unsigned char>(1 << (i % 8));
      }
    } else if (function == 3) {
      for (int i = 0; i < r.count; ++i) {
        const auto it = registers.find(static_cast<std::uint16_t>(r.address + i));
        const std::uint16_t v = it != registers.end() ? it->second : 0;
        bytes.push_back(static_cast<unsigned char>(v >> 8));
        bytes.push_back(static_cast<unsigned char>(v & 0xFF));
      }
    } else {
      return 4;
    }
    m_reply = bytes;
    m_function = function;
    return 4;
  }
  int ReadSelect(int) override {
    Pause();
    const std::lock_guard lock(m_mutex);
    if (!m_open) ++m_usedClosed;
    return m_reply ? 1 : 0;
  }
  int ResponseData(int* length, int* function, unsigned char* buffer) override {
    const std::lock_guard lock(m_mutex);
    if (!m_open) ++m_usedClosed;
    if (!m_reply) return -1;
    // The buffer must have room for the whole reply, since *length is only written and never read
    // as a limit.
    std::copy(m_reply->begin(), m_reply->end(), buffer);
    *length = static_cast<int>(m_reply->size());
    *function = m_function;
    const int n = static_cast<int>(m_reply->size());
    m_reply.reset();
    return n;
  }

  // Under the lock: the test changes values while the thread polls.
  template <class F>
  void Change(F&& change) {
    // The mutex is not recursive, so the callback must set fields directly and not call Log,
    // ClearLog or the counters.
    const std::lock_guard lock(m_mutex);
    change(*this);
  }
  std::vector<ModbusRequest> Log() const {
    const std::lock_guard lock(m_mutex);
    return m_log;
  }
  void ClearLog() {
    const std::lock_guard lock(m_mutex);
    m_log.clear();
  }
  int Opens() const {
    const std::lock_guard lock(m_mutex);
    return m_opens;
  }
  int Closes() const {
    const std::lock_guard lock(m_mutex);
    return m_closes;
  }
  int UsedWhileClosed() const {
    const std::lock_guard lock(m_mutex);
    return m_usedClosed;
  }

 private:
  int Open() {
    const std::lock_guard lock(m_mutex);
    // Counts calls, so opening an already open link adds one too; broken does not make an open
    // fail.
    ++m_opens;
    m_open = true;
    return 0;
  }
  int Close() {
    const std::lock_guard lock(m_mutex);
    ++m_closes;
    m_open = false;
    return 0;
  }
  void Pause() const {
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
  }

  mutable std::mutex m_mutex;
  bool m_open = false;
  int m_opens = 0, m_closes = 0, m_usedClosed = 0;
  std::vector<ModbusRequest> m_log;
  std::optional<std::vector<unsigned char>> m_reply;
  int m_function = 0;
};

}  // namespace kq10test
