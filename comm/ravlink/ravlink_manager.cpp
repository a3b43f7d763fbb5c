// CRavlink: frames relayed by the communication manager, and the same
// frames on a serial port.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "comm/io/knobs.h"
#include "comm/io/log.h"
#include "comm/io/manager_protocol.h"
#include "comm/io/manager_serial_frame.h"
#include "comm/io/modbus_master.h"
#include "comm/io/reply_bytes_due.h"
#include "comm/io/reply_wait.h"
#include "comm/ravlink/process_state.h"

namespace {

using comm::ravlink::State;
namespace io = comm::io;

constexpr std::uint16_t kRelayCommand = 257;

// How long RecvTalvex (and RecvCommMan without a wait of its caller) waits
// for a frame.
int ManagerReplyWaitMs() { return io::KnobValue(io::kManagerReplyMs); }

io::ModbusFraming SerialFraming(const comm::ravlink::ProcessState& state) {
  return state.settings.modbusMode == CRavlink::kModbusAscii ? io::ModbusFraming::Ascii : io::ModbusFraming::Rtu;
}

int SendThroughManager(int conn, int command, int driverId, std::uint32_t address, int port,
                       const unsigned char* frame, int length, bool dropLate) {
  if (!frame || length < 1 || length > static_cast<int>(io::kManagerMaxPayload)) return -1;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.sockets.find(conn);
  if (it == state.sockets.end()) return -1;
  if (dropLate) {
    // Whatever still waits answers an earlier frame; taking it for this
    // frame's reply would hand the caller another request's data. A manager
    // that keeps talking holds the send no longer than one gap.
    io::ManagerMessage late;
    int dropped = 0;
    const io::ReplyWait dropping(io::kCharacterGapMs, 0);
    while (!dropping.Passed() && it->second.manager.Read(*it->second.link, 0, &late) > 0) ++dropped;
    if (dropped) io::Log("manager: " + std::to_string(dropped) + " late message(s) dropped");
  }
  // A frame of the manager route is answered from where it went; a search
  // frame (SendTalvex) by whoever hears it.
  if (dropLate) {
    it->second.managerTarget = comm::ravlink::ManagerTarget{address, static_cast<std::uint16_t>(port)};
  } else {
    it->second.managerTarget.reset();
  }
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Send;
  m.command = static_cast<std::uint16_t>(command);
  m.driverId = static_cast<std::uint16_t>(driverId);
  m.address = address;
  m.port = static_cast<std::uint16_t>(port);
  m.payload.assign(frame, frame + length);
  return io::ManagerStream::Write(*it->second.link, m) > 0 ? length : -1;
}

int SendOnSerialPort(comm::ravlink::SerialEntry& entry, io::ModbusFraming framing, const unsigned char* frame,
                     int length) {
  entry.managerPending = false;
  std::vector<std::uint8_t> wire =
      io::EncodeManagerSerialFrame(framing, frame, length > 0 ? static_cast<std::size_t>(length) : 0);
  if (wire.empty()) return -1;
  entry.port->DiscardInput();
  if (entry.port->Send(wire.data(), wire.size()) != static_cast<int>(wire.size())) return -1;
  entry.managerExpect = {frame[0], frame[1]};
  entry.managerPending = true;
  return length;
}

// Each call waits waitMs for the reply of the frame last sent. Silence
// leaves the frame waiting, so the caller's next call (the exchange polls
// AutoRetry times) waits again for it; a reply on its way when the time is
// up may finish in the time its bytes take on the line.
int ReceiveOnSerialPort(comm::ravlink::SerialEntry& entry, io::ModbusFraming framing, int waitMs, int* status,
                        unsigned char* buffer) {
  if (!entry.managerPending) return -1;
  io::ReplyWait wait(waitMs, entry.port->CharacterMicros());
  std::vector<std::uint8_t> received;
  std::uint8_t chunk[600];
  for (;;) {
    const int readMs = wait.NextReadMs(io::ManagerSerialBytesDue(framing, received.data(), received.size()));
    if (readMs < 0) {
      if (received.empty()) return 0;
      entry.managerPending = false;
      io::Log("manager frame: reply incomplete");
      return -1;
    }
    int n = entry.port->Receive(chunk, sizeof chunk, readMs);
    if (n < 0) {
      entry.managerPending = false;
      io::Log("manager frame: serial line failed");
      return -1;
    }
    if (n == 0) continue;
    received.insert(received.end(), chunk, chunk + n);
    std::vector<std::uint8_t> frame;
    std::string error;
    switch (io::DecodeManagerSerialFrame(framing, received.data(), received.size(), entry.managerExpect, &frame,
                                         &error)) {
      case io::DecodeStatus::Invalid:
      case io::DecodeStatus::Foreign:
        entry.managerPending = false;
        io::Log("manager frame: " + error);
        return -1;
      case io::DecodeStatus::Complete:
        entry.managerPending = false;  // one reply per frame
        if (buffer) std::memcpy(buffer, frame.data(), frame.size());
        if (status) *status = io::kManagerDelivered;
        return static_cast<int>(frame.size());
      case io::DecodeStatus::Incomplete:
        break;
    }
  }
}

// The next manager message within one wait: messages the caller passes over
// (delivery reports, others) extend nothing. 1 with *m, 0 when the wait is
// over, -1 when the link failed.
int NextManagerMessage(io::ManagerStream& manager, io::ByteLink& link, io::ReplyWait& wait, io::ManagerMessage* m) {
  const int readMs = wait.NextReadMs(0);
  return readMs < 0 ? 0 : manager.Read(link, readMs, m);
}

// A frame that came back from where the last frame went. A driver without
// addresses (a serial line) reports none; a frame sent to the broadcast
// address is answered from any address at its port.
bool FromTarget(const io::ManagerMessage& m, const std::optional<comm::ravlink::ManagerTarget>& target) {
  if (!target || (m.address == 0 && m.port == 0)) return true;
  if (m.port != target->port) return false;
  return target->address == 0xFFFFFFFFu || m.address == target->address;
}

int ReceiveFromManager(comm::ravlink::SocketEntry& entry, int waitMs, int* status, unsigned char* buffer) {
  io::ReplyWait wait(waitMs, entry.link->CharacterMicros());
  for (;;) {
    io::ManagerMessage m;
    int r = NextManagerMessage(entry.manager, *entry.link, wait, &m);
    if (r <= 0) return r;
    if (m.kind == io::ManagerKind::Status) {
      if (status) *status = m.status;
      if (m.status == io::kManagerDelivered) continue;
      io::Log("manager: frame not delivered, status 0x" + std::to_string(m.status));
      return -1;
    }
    if (m.kind == io::ManagerKind::Data && !FromTarget(m, entry.managerTarget)) {
      // Another sender's frame answers nothing of ours; the wait goes on
      // to its end, not longer.
      io::Log("manager: a frame from another sender passed over");
      continue;
    }
    if (m.kind != io::ManagerKind::Data || m.payload.empty()) return -1;
    if (status) *status = m.status;
    if (buffer) std::memcpy(buffer, m.payload.data(), m.payload.size());
    return static_cast<int>(m.payload.size());
  }
}

// One message of the wait: 1 read, 0 none, -1 failure.
int ReadFromManager(int conn, io::ReplyWait& wait, io::ManagerMessage* m) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.sockets.find(conn);
  if (it == state.sockets.end()) return -1;
  return NextManagerMessage(it->second.manager, *it->second.link, wait, m);
}

int CopyPayload(const io::ManagerMessage& m, unsigned char* buffer) {
  if (buffer && !m.payload.empty()) std::memcpy(buffer, m.payload.data(), m.payload.size());
  return static_cast<int>(m.payload.size());
}

}  // namespace

int CRavlink::SendTalvex(int conn, int command, int driverId, std::uint32_t addr, int port,
                         const unsigned char* frame, int length) {
  return SendThroughManager(conn, command, driverId, addr, port, frame, length, false);
}

int CRavlink::RecvTalvex(int conn, int* length, unsigned char* buffer) {
  if (length) *length = 0;
  io::ManagerMessage m;
  io::ReplyWait wait(ManagerReplyWaitMs(), 0);
  for (;;) {
    int r = ReadFromManager(conn, wait, &m);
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
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.sockets.count(conn)) {
      auto serial = state.serial.find(conn);
      if (serial == state.serial.end()) return -1;
      return SendOnSerialPort(serial->second, SerialFraming(state), frame, length);
    }
  }
  return SendThroughManager(conn, kRelayCommand, driverId, addrHostOrder, port, frame, length, true);
}

int CRavlink::RecvCommMan(int conn, int* status, unsigned char* buffer, io::ReplyWait replyWait) {
  if (status) *status = 0;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (auto it = state.sockets.find(conn); it != state.sockets.end()) {
    return ReceiveFromManager(it->second, replyWait.LengthMs(ManagerReplyWaitMs()), status, buffer);
  }
  if (auto it = state.serial.find(conn); it != state.serial.end()) {
    return ReceiveOnSerialPort(it->second, SerialFraming(state),
                               replyWait.LengthMs(io::ModbusReplyTimeoutMs()), status, buffer);
  }
  return -1;
}
