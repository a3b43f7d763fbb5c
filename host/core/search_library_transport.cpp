/*
 * Carries the device search over real links: the methods that return a port open a link through
 * CRavlink or Zentlink and wrap it in a port object, or return null when it does not open. A
 * caller then sends, waits and receives on that port, and destroying the port closes the link. The
 * ports hold references to the library objects, so those must outlive them.
 */
#include "host/core/search_library_transport.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>

#include "comm/io/sockets.h"
#include "comm/slots/socket_slot_links.h"
#include "comm/manager_query.h"
#include "comm/wire/slip.h"
#include "comm/ravlink.h"
#include "comm/zentlink_api.h"
#include "host/core/device_search.h"

namespace qrv::host {
namespace {

constexpr int kReceiveCapacity = 256;  // a longer reply is cut, as the table keeps 100 bytes
constexpr int kFormat8N1 = 10;
constexpr int kManagerRelay = 257;
constexpr int kManagerBufferSize = 1500;

// Modbus over a serial port or a TCP connection of CRavlink.
class RavlinkModbus : public ModbusPort {
 public:
  RavlinkModbus(CRavlink& r, int linkType, int handle) : m_r(r), m_linkType(linkType), m_handle(handle) {}
  ~RavlinkModbus() override {
    // Link type 0 is what OpenSerialModbus passes; other types close as sockets.
    if (m_linkType == 0) {
      m_r.CloseSerial(m_handle);
    } else {
      m_r.CloseSocket(m_handle);
    }
  }
  // Sends, then asks for the answer on the same handle. nullopt covers a failed send, a failed
  // response and an impossible length, while a reply without data is an empty Bytes.
  std::optional<Bytes> Request(int function, const Bytes& data) override {
    if (m_r.Request(m_linkType, m_handle, 0, function, data.data(), static_cast<int>(data.size())) <= 0) {
      return std::nullopt;
    }
    unsigned char buffer[256] = {};
    int length = 0;
    int replyFunction = 0;
    if (m_r.Response(m_linkType, m_handle, &length, &replyFunction, buffer) <= 0) return std::nullopt;
    // Checked before the copy, since a length outside 0 to 256 would take the range outside
    // buffer.
    if (length < 0 || length > static_cast<int>(sizeof buffer)) return std::nullopt;
    return Bytes(buffer, buffer + length);
  }

 private:
  CRavlink& m_r;
  int m_linkType;
  int m_handle;
};

// The protocol's serial line: a reply is complete when its SLIP frame is.
class SerialSearchPort : public SearchPort {
 public:
  SerialSearchPort(CRavlink& r, int port, int replyWaitMs) : m_r(r), m_port(port), m_waitMs(replyWaitMs) {}
  ~SerialSearchPort() override { m_r.CloseSerial(m_port); }
  int Send(const Bytes& frame) override {
    return m_r.SendData(0, m_port, frame.data(), static_cast<int>(frame.size()));
  }
  bool WaitForReply(int milliseconds) override { return m_r.ReadSelect(m_port, milliseconds) > 0; }
  // Gathers pieces until a frame is complete, the time is up, a read fails or 512 bytes are
  // reached. A partial frame is returned too, so the caller must check what it gets.
  Bytes Receive() override {
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole reply: with 300 ms and 120 already spent, the next select gets
    // about 180, so slowly arriving bytes cannot stretch the wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_waitMs);
    Bytes collected;
    while (collected.size() < 2 * kReceiveCapacity) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || m_r.ReadSelect(m_port, static_cast<int>(left.count())) <= 0) break;
      unsigned char buffer[kReceiveCapacity];
      const int n = m_r.RecvData(0, m_port, buffer, sizeof buffer);
      if (n <= 0) break;
      collected.insert(collected.end(), buffer, buffer + n);
      // Tried on all bytes so far, because a frame may be split over several reads.
      if (comm::wire::SlipUnframe(collected.data(), collected.size())) break;
    }
    return collected;
  }

 private:
  CRavlink& m_r;
  int m_port;
  int m_waitMs;
};

// No call here passes a handle, so nothing in this class tells two UDP ports open at once apart.
class UdpSearchPort : public SearchPort {
 public:
  explicit UdpSearchPort(const ZentlinkApi& z) : m_z(z) {}
  ~UdpSearchPort() override { m_z.CloseSocket(); }
  int Send(const Bytes& frame) override {
    return m_z.SendData(frame.data(), static_cast<int>(frame.size()));
  }
  bool WaitForReply(int milliseconds) override { return m_z.ReadSelect(milliseconds) > 0; }
  Bytes Receive() override {
    unsigned char buffer[kReceiveCapacity];
    const int n = m_z.RecvData(buffer, sizeof buffer);
    // A count above 256 is cut, which keeps the copy inside buffer.
    return n > 0 ? Bytes(buffer, buffer + std::min(n, kReceiveCapacity)) : Bytes{};
  }

 private:
  const ZentlinkApi& m_z;
};

class ManagerSearchPort : public SearchPort {
 public:
  ManagerSearchPort(CRavlink& r, int conn, int driverId, std::uint32_t address)
      : m_r(r), m_conn(conn), m_driverId(driverId), m_address(address) {}
  ~ManagerSearchPort() override { m_r.CloseSocket(m_conn); }
  int Send(const Bytes& frame) override {
    return m_r.SendTalvex(m_conn, kManagerRelay, m_driverId, m_address, SearchUdpPort(), frame.data(),
                          static_cast<int>(frame.size()));
  }
  bool WaitForReply(int milliseconds) override { return m_r.ReadSelect(m_conn, milliseconds) > 0; }
  Bytes Receive() override {
    unsigned char buffer[kManagerBufferSize];
    int length = 0;
    const int n = m_r.RecvTalvex(m_conn, &length, buffer);
    // A count above 1500 drops the reply, a smaller one only cuts it: 1400 gives the first 256
    // bytes, 1600 gives none.
    if (n <= 0 || n > kManagerBufferSize) return {};
    return Bytes(buffer, buffer + std::min(n, kReceiveCapacity));
  }

 private:
  CRavlink& m_r;
  int m_conn;
  int m_driverId;
  std::uint32_t m_address;
};

}  // namespace

// The UDP open and the frames sent through the manager both take the port from here, so a replaced
// port moves them together.
int SearchUdpPort() { return comm::io::MapWellKnownPort(kSearchPort); }

std::unique_ptr<ModbusPort> LibrarySearchTransport::OpenSerialModbus(const LinkSettings& s) {
  // The settings count modes from 0, the library call from 1: a stored 1 is passed as 2.
  m_ravlink.SetModbusMode(s.ModbusMode + 1);
  const int handle = m_ravlink.OpenSerial(s.ComPortNum, s.BaudRate, s.DataLen, s.Parity, s.StopBits);
  // Handle 0 counts as open here, whereas OpenSerialEx below must return at least 1.
  if (handle < 0) return nullptr;
  return std::make_unique<RavlinkModbus>(m_ravlink, 0, handle);
}

std::unique_ptr<SearchPort> LibrarySearchTransport::OpenSerialSearch(int comPort, int replyWaitMs) {
  if (m_ravlink.OpenSerialEx(comPort, 19200, kFormat8N1) < 1) return nullptr;
  return std::make_unique<SerialSearchPort>(m_ravlink, comPort, replyWaitMs);
}

std::unique_ptr<SearchPort> LibrarySearchTransport::OpenUdpSearch(std::uint32_t address) {
  // UdpSearchPort calls these entries without testing them, so an incomplete table is turned away
  // before a socket is opened.
  if (!m_zentlink.OpenSocket || !m_zentlink.CloseSocket || !m_zentlink.SendData ||
      !m_zentlink.RecvData || !m_zentlink.ReadSelect) {
    return nullptr;
  }
  // The address arrives in host order and is passed on in network order: 0xC0A80105 becomes the
  // bytes C0 A8 01 05.
  if (m_zentlink.OpenSocket(CRavlink::kSocketUdp, htonl(address), 0, SearchUdpPort(), 3) <= 0) {
    return nullptr;
  }
  return std::make_unique<UdpSearchPort>(m_zentlink);
}

// Modbus TCP on connections of their own, outside the library's one table
// of links (which holds its lock through every exchange): the search asks
// many controllers at the same time.
std::unique_ptr<comm::slots::SlotLinks> LibrarySearchTransport::OpenSlotLinks() {
  return std::make_unique<comm::slots::SocketSlotLinks>(comm::slots::ProgramSlotOptions(kMaxConcurrentSlotScans));
}

int LibrarySearchTransport::QueryManagerPort() { return comm::QueryManagerPort(); }

std::unique_ptr<SearchPort> LibrarySearchTransport::OpenManagerSearch(int managerPort, int driverId,
                                                                      std::uint32_t deviceAddress) {
  const int conn = m_ravlink.GetSocketConnNum();
  if (m_ravlink.OpenSocket(conn, CRavlink::kSocketTcp, 0x7F000001, managerPort, 0) < 0) return nullptr;
  return std::make_unique<ManagerSearchPort>(m_ravlink, conn, driverId, deviceAddress);
}

}  // namespace qrv::host
