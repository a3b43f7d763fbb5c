// The I/O monitor's polling thread: it reads every watched device of block
// 0x27 over the document's Modbus session, pauses 100 ms, and again, until
// it is stopped. It makes no call into the windows: the page reads its
// results as one consistent snapshot on its display timer, and a request
// that cannot be sent is handed to the UI thread through the failure hook.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "modules/kq10/core/monitor_list.h"

namespace fw {
class ModbusSession;
class ModuleConfigProtocol;
}  // namespace fw

namespace kq10 {

struct MonitorResult {
  std::uint16_t bitStatus = 0;
  std::uint16_t presentValue = 0;
  std::uint16_t failedReads = 0;
  bool operator==(const MonitorResult&) const = default;
};

struct MonitorSnapshot {
  std::array<MonitorResult, kMonitorRows> results{};
  // The list the last cycle polled (after its re-read, when there was one).
  MonitorList list{};
  std::uint32_t cycles = 0;
};

class IoMonitorWorker {
 public:
  struct Services {
    fw::ModbusSession& modbus;
    // The current node's blocks 0x22 and 0x27, and the re-read of 0x27.
    fw::ModuleConfigProtocol& protocol;
    // Whether the host's link is Ethernet (the list is re-read each cycle).
    std::function<bool()> ethernet;
    // Called on the worker thread after a failed cycle; it must only post
    // to the UI thread.
    std::function<void()> failed;
    std::chrono::milliseconds pause{100};
    int replyWaitMs = 3000;
  };

  explicit IoMonitorWorker(Services services) : m_s(std::move(services)) {}
  ~IoMonitorWorker() { Stop(); }
  IoMonitorWorker(const IoMonitorWorker&) = delete;
  IoMonitorWorker& operator=(const IoMonitorWorker&) = delete;

  // Results zeroed, then the thread starts. False (nothing started) while a
  // thread is there already: never two workers.
  bool Start();
  // Clears the running flag, wakes the pause and joins the thread. Every
  // wait of the worker has its time-out (a reply wait of 3000 ms at most),
  // so the join ends; only after it may the Modbus session be closed.
  // Must not be called while holding the exchange lock.
  void Stop();
  // A thread is there (it may have ended its cycles after a failure).
  bool HasThread() const { return m_thread.joinable(); }
  // The running flag: cleared by Stop and by a failed cycle.
  bool Running() const { return m_running.load(); }
  MonitorSnapshot Snapshot() const;

 private:
  void Run();
  void PollOnce();
  // False when a request could not be sent.
  bool PollRow(int row, const MonitorEntry& entry, int station);
  bool Reread();
  void Fail();

  Services m_s;
  std::atomic<bool> m_running{false};
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  MonitorSnapshot m_snapshot;
};

}  // namespace kq10
