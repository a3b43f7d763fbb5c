// CRavlink: opening and closing links, raw data.
#include <arpa/inet.h>

#include <mutex>
#include <optional>
#include <string>

#include "comm/io/com_map.h"
#include "comm/io/log.h"
#include "comm/io/manager_socket.h"
#include "comm/io/receive_burst.h"
#include "comm/io/sockets.h"
#include "comm/ravlink/process_state.h"

namespace {

using comm::ravlink::State;
namespace io = comm::io;

// Returns the port number as the handle, or -1. An unknown number returns before the erase,
// whereas a failed open has already dropped the old link.
int OpenSerialPort(int port, const io::LineSettings& line) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::string device = io::ComPortDevice(port);
  if (device.empty()) {
    io::Log("COM" + std::to_string(port) + ": no such port number");
    return -1;
  }
  state.serial.erase(port);  // reopening a port replaces the old link
  std::string error;
  auto opened = io::SerialPort::Open(device, line, &error);
  if (!opened) {
    io::Log("COM" + std::to_string(port) + ": " + error);
    return -1;
  }
  // The entry is made only after the open succeeded. SetDeviceCB and DeviceHandle rely on this:
  // they use the port of a found entry without a null check.
  comm::ravlink::SerialEntry& entry = state.serial[port];
  entry.port = std::move(opened);
  entry.lineSettings = {line.baudRate, line.dataBits, line.parity, line.stopBits};
  return port;
}

int AddConnection(int conn, std::unique_ptr<io::ByteLink> link) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Erasing the whole entry also drops the old connection's Modbus master, buffered manager
  // messages and manager target; replacing the link alone would carry them over to the new peer.
  state.sockets.erase(conn);
  state.sockets[conn].link = std::move(link);
  return conn;
}

// The manager's relay is a unix socket private to this user, not a TCP
// port that every local user could reach: a TCP open of 127.0.0.1 with the
// number the manager's port query answered goes to the socket that answered.
std::optional<std::string> ManagerSocketFor(int type, std::uint32_t addrHostOrder, int port) {
  if (type != CRavlink::kSocketTcp || addrHostOrder != 0x7F000001u) return std::nullopt;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // The number starts at -1, so until a port query has succeeded nothing is diverted and
  // BeginSocket goes on to an ordinary open.
  if (state.manager.number <= 0 || port != state.manager.number) return std::nullopt;
  return state.manager.socketPath;
}

}  // namespace

int CRavlink::OpenSerial(int port, int baud, int dataBits, int parity, int stopBits) {
  // A stop bit count of 0 is taken as 1; other values pass through unchanged.
  return OpenSerialPort(port, io::LineSettings{baud, dataBits, parity, stopBits == 0 ? 1 : stopBits});
}

int CRavlink::OpenSerialEx(int port, int baud, int formatCode) {
  auto line = io::SettingsFromFormatCode(formatCode, baud);
  if (!line) {
    io::Log("COM" + std::to_string(port) + ": unknown serial format code " + std::to_string(formatCode));
    return -1;
  }
  return OpenSerialPort(port, *line);
}

void CRavlink::CloseSerial(int port) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.serial.erase(port);
}

// The pointer leads into the map entry, so it is good only until the port is closed or reopened.
// Writing through it changes the stored copy, not the line; SetDeviceCB does both.
RavlinkLineSettings* CRavlink::GetDeviceCB(int port) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.serial.find(port);
  return it == state.serial.end() ? nullptr : &it->second.lineSettings;
}

bool CRavlink::SetDeviceCB(int port, const RavlinkLineSettings& s) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.serial.find(port);
  if (it == state.serial.end()) return false;
  std::string error;
  // The port must accept the settings before they are stored, so after a refusal GetDeviceCB still
  // reports the previous ones.
  if (!it->second.port->Apply({s.baudRate, s.dataBits, s.parity, s.stopBits}, &error)) {
    io::Log("COM" + std::to_string(port) + ": " + error);
    return false;
  }
  it->second.lineSettings = s;
  return true;
}

int CRavlink::DeviceHandle(int port) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.serial.find(port);
  return it == state.serial.end() ? -1 : it->second.port->Descriptor();
}

// Gives the lowest free number from 1 up: with 1, 2 and 4 in use it returns 3. The number is not
// reserved; it counts as taken once BeginSocket has added the connection.
int CRavlink::GetSocketConnNum() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  int conn = 1;
  while (state.sockets.count(conn)) ++conn;
  return conn;
}

// Does both steps in one blocking call. A caller that wants to wait in slices calls BeginSocket,
// then ConnectSelect as often as needed, then ConnectSocket.
int CRavlink::OpenSocket(int conn, int type, std::uint32_t addrHostOrder, int port, int options) {
  if (BeginSocket(conn, type, addrHostOrder, port, options) < 0) return -1;
  return ConnectSocket(conn, kOwnReplyWait);
}

// A TCP connect may still be under way when this returns conn; ConnectSocket finishes it. Each
// failure returns before AddConnection, so a connection already held under the number survives a
// failed begin.
int CRavlink::BeginSocket(int conn, int type, std::uint32_t addrHostOrder, int port, int /*options*/) {
  if (conn < 1) return -1;
  std::string error;
  std::unique_ptr<io::ByteLink> link;
  // Must come before MapWellKnownPort, because the manager's number is compared with the port
  // exactly as the caller gave it.
  if (auto manager = ManagerSocketFor(type, addrHostOrder, port)) {
    const int fd = io::ConnectManagerSocket(*manager, &error);
    if (fd < 0) {
      io::Log(error);
      return -1;
    }
    return AddConnection(conn, io::TcpLink::Adopt(fd));
  }
  port = io::MapWellKnownPort(port);
  if (type == kSocketTcp) {
    link = io::TcpLink::Begin(addrHostOrder, port, &error);
  } else if (type == kSocketUdp) {
    // The host address setting is kept in network order, hence ntohl. Its default 0xFFFFFFFF reads
    // the same in either order.
    link = io::UdpLink::Open(addrHostOrder, port, 0, ntohl(GetHostIPAddr()), &error);
  } else {
    error = "unknown socket type " + std::to_string(type);
  }
  if (!link) {
    io::Log(error);
    return -1;
  }
  return AddConnection(conn, std::move(link));
}

int CRavlink::ConnectTimeoutMs() { return io::TcpConnectTimeoutMs(); }

int CRavlink::ConnectSelect(int conn, int milliseconds) {
  auto& state = State();
  // Held through the wait, as ReadSelect's.
  std::lock_guard lock(state.mutex);
  auto it = state.sockets.find(conn);
  if (it == state.sockets.end() || !it->second.link) return -1;
  auto* tcp = dynamic_cast<io::TcpLink*>(it->second.link.get());
  // A link that is not TCP has no connect to wait for and counts as decided at once.
  return tcp ? tcp->WaitConnectDecided(milliseconds) : 1;
}

int CRavlink::ConnectSocket(int conn, io::ReplyWait connectWait) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.sockets.find(conn);
  if (it == state.sockets.end() || !it->second.link) return -1;
  auto* tcp = dynamic_cast<io::TcpLink*>(it->second.link.get());
  std::string error;
  // A link that is not TCP succeeds here without any wait.
  if (!tcp || tcp->FinishConnect(connectWait, ConnectTimeoutMs(), &error)) return conn;
  io::Log(error);
  // A failed connect removes the connection, so its number is free again and the caller has
  // nothing to close.
  state.sockets.erase(it);
  return -1;
}

int CRavlink::OpenModbusTCPSocket(int conn, std::uint32_t addrNetworkOrder) {
  // The address arrives in network order while OpenSocket takes host order. 502 is the standard
  // Modbus TCP port and still passes through MapWellKnownPort.
  return OpenSocket(conn, kSocketTcp, ntohl(addrNetworkOrder), 502, 0);
}

void CRavlink::CloseSocket(int conn) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sockets.erase(conn);
}

int CRavlink::SendData(int linkType, int handle, const unsigned char* data, int length) {
  if (!data || length < 1) return -1;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  io::ByteLink* link = comm::ravlink::LinkOf(state, linkType, handle);
  return link ? link->Send(data, static_cast<std::size_t>(length)) : -1;
}

int CRavlink::RecvData(int linkType, int handle, unsigned char* buffer, int capacity) {
  if (!buffer || capacity < 1) return -1;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  io::ByteLink* link = comm::ravlink::LinkOf(state, linkType, handle);
  if (!link) return -1;
  // This is the wait passed for the start of the data; kInterFrameGapMs is passed separately for
  // the gaps after it.
  int wait = linkType == 0 ? io::SerialFirstWaitMs() : 1000;
  int n = io::ReceiveBurst(*link, buffer, static_cast<std::size_t>(capacity), wait, io::kInterFrameGapMs);
  // Silence and failure both come back as -1, so a caller that must tell them apart asks
  // ReadSelect first.
  return n > 0 ? n : -1;
}

int CRavlink::ReadSelect(int handle, int milliseconds) {
  auto& state = State();
  // The lock is held through the wait so that another thread cannot close
  // the link under it; the waits are short and come from one thread.
  std::lock_guard lock(state.mutex);
  // Manager messages that one read took off the socket together wait in the
  // connection's buffer, where poll() cannot see them.
  if (auto it = state.sockets.find(handle); it != state.sockets.end() && it->second.manager.HasBuffered()) {
    return 1;
  }
  // The handle carries no link type, so connections are tried before serial ports: if connection 3
  // and COM3 are both open, handle 3 means the connection.
  io::ByteLink* link = comm::ravlink::LinkOf(state, 1, handle);
  if (!link) link = comm::ravlink::LinkOf(state, 0, handle);
  if (!link) return -1;
  int r = link->WaitReadable(milliseconds);
  return r > 0 ? 1 : r;
}
