/*
 * Opens and closes serial and TCP links on one CRavlink, setting the Modbus mode before each open.
 * With a pump interval above zero, a TCP open is split into begin, wait and finish, so that
 * windows are served during the wait.
 */
#include "brellix/core/link_ports.h"

#include "brellix/core/served_pause.h"
#include "brellix/core/transfer/timeout_wait.h"
#include "comm/ravlink.h"

namespace blx {

int RavlinkPorts::OpenSerial(int port, int baud, int formatCode, int modbusMode) {
  m_link.SetModbusMode(modbusMode);
  return m_link.OpenSerialEx(port, baud, formatCode) >= 0 ? port : -1;
}

int RavlinkPorts::OpenTcp(std::uint32_t addrHostOrder, int port) {
  m_link.SetModbusMode(CRavlink::kModbusRtu);
  const int conn = m_link.GetSocketConnNum();
  if (m_progress.PumpIntervalMs() <= 0)
    return m_link.OpenSocket(conn, CRavlink::kSocketTcp, addrHostOrder, port, 0) == conn ? conn : -1;
  if (m_link.BeginSocket(conn, CRavlink::kSocketTcp, addrHostOrder, port, 0) != conn) return -1;
  const int connectMs = CRavlink::ConnectTimeoutMs();
  const bool decided =
      SelectServingWindows(m_clock, m_progress, connectMs, [&](int ms) { return m_link.ConnectSelect(conn, ms); }) == 1;
  // An undecided wait still goes through ConnectSocket, which then gets kNothingArrivedWait
  // instead of the full time-out.
  const int wait = decided ? connectMs : kNothingArrivedWait;
  return m_link.ConnectSocket(conn, comm::io::ReplyWait::Ms(wait)) == conn ? conn : -1;
}

void RavlinkPorts::CloseSerial(int port) { m_link.CloseSerial(port); }

void RavlinkPorts::CloseSocket(int conn) { m_link.CloseSocket(conn); }

}  // namespace blx
