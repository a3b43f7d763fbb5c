#include "modules/kq10/core/io_monitor_worker.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/module_config_protocol.h"
#include "modules/framework/core/protocol/modbus_session.h"
#include "modules/kq10/core/kq10_profile.h"

namespace kq10 {

namespace {

constexpr std::size_t kStationAt = 4;  // block 0x22
constexpr std::uint16_t kReadCommand = 2;

}  // namespace

bool IoMonitorWorker::Start() {
  if (m_thread.joinable()) return false;
  {
    const std::lock_guard lock(m_mutex);
    m_snapshot = MonitorSnapshot{};
  }
  // Set before the thread can first read it.
  m_running = true;
  m_thread = std::thread([this] { Run(); });
  return true;
}

void IoMonitorWorker::Stop() {
  {
    const std::lock_guard lock(m_mutex);
    m_running = false;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

MonitorSnapshot IoMonitorWorker::Snapshot() const {
  const std::lock_guard lock(m_mutex);
  return m_snapshot;
}

void IoMonitorWorker::Run() {
  while (m_running) {
    PollOnce();
    std::unique_lock lock(m_mutex);
    ++m_snapshot.cycles;
    // The pause lies between the end of one cycle and the start of the next;
    // a stop ends it at once.
    m_wake.wait_for(lock, m_s.pause, [this] { return !m_running; });
  }
}

void IoMonitorWorker::Fail() {
  m_running = false;
  if (m_s.failed) m_s.failed();
}

void IoMonitorWorker::PollOnce() {
  MonitorList list{};
  int station = 0;
  {
    // The node's bytes change only under the exchange lock (a block read).
    const auto exchange = m_s.protocol.LockExchange();
    if (const fw::NodeRecord* node = m_s.protocol.Nodes().Current()) {
      list = DecodeMonitorList(node->Block(kMonitorListBlock));
      const auto com = node->Block(kComBlock);
      if (com.size() >= kStationAt + 2) station = fw::GetBE16(&com[kStationAt]);
    }
  }
  {
    const std::lock_guard lock(m_mutex);
    m_snapshot.list = list;
  }
  for (int row = 0; row < kMonitorRows && m_running; ++row) {
    if (list[row].Empty()) continue;
    if (!PollRow(row, list[row], station)) return Fail();
  }
  if (m_running && m_s.ethernet && m_s.ethernet() && !Reread()) Fail();
}

bool IoMonitorWorker::PollRow(int row, const MonitorEntry& entry, int station) {
  const auto reads = MonitorReadsFor(entry);
  if (!reads) return true;  // a kind outside the table is not polled
  MonitorResult result;
  {
    const std::lock_guard lock(m_mutex);
    result = m_snapshot.results[row];
  }
  bool failed = false;
  if (reads->bitStatus) {
    std::uint8_t bits[1] = {};
    const auto read = m_s.modbus.ReadBits(station, 2, reads->address, 1, bits, m_s.replyWaitMs);
    if (read == fw::ModbusRead::NotSent) return false;
    if (read == fw::ModbusRead::Ok) {
      result.bitStatus = bits[0];
    } else {
      failed = true;
    }
    if (!reads->presentValue) result.presentValue = 0;
  }
  if (reads->presentValue) {
    if (!reads->bitStatus) result.bitStatus = 0;
    std::uint8_t word[2] = {};
    const auto read = m_s.modbus.ReadRegisters(station, reads->address, 1, word, m_s.replyWaitMs);
    if (read == fw::ModbusRead::NotSent) return false;
    if (read == fw::ModbusRead::Ok) {
      result.presentValue = static_cast<std::uint16_t>(word[0] << 8 | word[1]);
    } else {
      failed = true;
    }
  }
  // A row that failed one of its reads this cycle shows "X" until a later
  // cycle reads it whole.
  if (failed) {
    if (result.failedReads < 0xFFFF) ++result.failedReads;
  } else {
    result.failedReads = 0;
  }
  const std::lock_guard lock(m_mutex);
  m_snapshot.results[row] = result;
  return true;
}

bool IoMonitorWorker::Reread() {
  fw::ModuleConfigProtocol& protocol = m_s.protocol;
  // Opening to closing is one exchange, so no page's transfer interleaves.
  const auto exchange = protocol.LockExchange();
  if (!protocol.OpenDeviceLinkQuietly()) return false;
  if (protocol.BuildAndSendRequest(kReadCommand, kMonitorListBlock) > 0) {
    protocol.ReceiveReply(kReadCommand, kMonitorListBlock);
  }
  protocol.CloseDeviceLink();
  if (const fw::NodeRecord* node = protocol.Nodes().Current()) {
    const MonitorList list = DecodeMonitorList(node->Block(kMonitorListBlock));
    const std::lock_guard lock(m_mutex);
    m_snapshot.list = list;
  }
  return true;
}

}  // namespace kq10
