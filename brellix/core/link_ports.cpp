#include "brellix/core/link_ports.h"

#include "comm/ravlink.h"

namespace blx {

int RavlinkPorts::OpenSerial(int port, int baud, int formatCode, int modbusMode) {
  m_link.SetModbusMode(modbusMode);
  return m_link.OpenSerialEx(port, baud, formatCode) >= 0 ? port : -1;
}

int RavlinkPorts::OpenTcp(std::uint32_t addrHostOrder, int port) {
  m_link.SetModbusMode(CRavlink::kModbusRtu);
  const int conn = m_link.GetSocketConnNum();
  return m_link.OpenSocket(conn, CRavlink::kSocketTcp, addrHostOrder, port, 0) == conn ? conn : -1;
}

void RavlinkPorts::CloseSerial(int port) { m_link.CloseSerial(port); }

void RavlinkPorts::CloseSocket(int conn) { m_link.CloseSocket(conn); }

}  // namespace blx
