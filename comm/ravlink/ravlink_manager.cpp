// CRavlink: frames relayed by the communication manager.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "comm/io/log.h"
#include "comm/io/manager_protocol.h"
#include "comm/ravlink/process_state.h"

namespace {

using comm::ravlink::State;
namespace io = comm::io;

constexpr std::uint16_t kRelayCommand = 257;

// How long RecvTalvex waits for a frame: QRV_MANAGER_REPLY_MS, default 2000 ms.
int ManagerReplyWaitMs() {
  const char* v = std::getenv("QRV_MANAGER_REPLY_MS");
  if (v && *v) {
    long ms = std::strtol(v, nullptr, 10);
    if (ms >= 0 && ms < 600000) return static_cast<int>(ms);
  }
  return 2000;
}

int SendThroughManager(int conn, int command, int driverId, std::uint32_t address, int port,
                       const unsigned char* frame, int length) {
  if (!frame || length < 1 || length > static_cast<int>(io::kManagerMaxPayload)) return -1;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.sockets.find(conn);
  if (it == state.sockets.end()) return -1;
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Send;
  m.command = static_cast<std::uint16_t>(command);
  m.driverId = static_cast<std::uint16_t>(driverId);
  m.address = address;
  m.port = static_cast<std::uint16_t>(port);
  m.payload.assign(frame, frame + length);
  return io::ManagerStream::Write(*it->second.link, m) > 0 ? length : -1;
}

// One message within waitMs: 1 read, 0 none, -1 failure.
int ReadFromManager(int conn, int waitMs, io::ManagerMessage* m) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.sockets.find(conn);
  if (it == state.sockets.end()) return -1;
  return it->second.manager.Read(*it->second.link, waitMs, m);
}

int CopyPayload(const io::ManagerMessage& m, unsigned char* buffer) {
  if (buffer && !m.payload.empty()) std::memcpy(buffer, m.payload.data(), m.payload.size());
  return static_cast<int>(m.payload.size());
}

}  // namespace

int CRavlink::SendTalvex(int conn, int command, int driverId, std::uint32_t addr, int port,
                         const unsigned char* frame, int length) {
  return SendThroughManager(conn, command, driverId, addr, port, frame, length);
}

int CRavlink::RecvTalvex(int conn, int* length, unsigned char* buffer) {
  if (length) *length = 0;
  io::ManagerMessage m;
  for (;;) {
    int r = ReadFromManager(conn, ManagerReplyWaitMs(), &m);
    if (r <= 0) return r;
    if (m.kind == io::ManagerKind::Data) break;
    if (m.kind == io::ManagerKind::Status && m.status != io::kManagerDelivered) {
      io::Log("manager: frame not delivered, status 0x" + std::to_string(m.status));
      return -1;
    }
  }
  int n = CopyPayload(m, buffer);
  if (length) *length = n;
  return n;
}

int CRavlink::SendCommMan(int conn, int driverId, std::uint32_t addrHostOrder, int port,
                          const unsigned char* frame, int length) {
  return SendThroughManager(conn, kRelayCommand, driverId, addrHostOrder, port, frame, length);
}

int CRavlink::RecvCommMan(int conn, int* status, unsigned char* buffer) {
  if (status) *status = 0;
  io::ManagerMessage m;
  // The callers poll; a short wait per call keeps their retry count meaningful.
  int r = ReadFromManager(conn, 100, &m);
  if (r <= 0) return r;
  if (status) *status = m.status;
  if (m.kind == io::ManagerKind::Status) return m.status == io::kManagerDelivered ? 0 : -1;
  if (m.kind != io::ManagerKind::Data) return -1;
  return CopyPayload(m, buffer);
}
