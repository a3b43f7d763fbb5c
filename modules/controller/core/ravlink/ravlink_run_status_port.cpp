/*
 * Opens and closes the connection for a run state read: Modbus TCP on port 502, or the host's
 * serial port.
 */
#include "modules/controller/core/ravlink/ravlink_run_status_port.h"

#include <arpa/inet.h>

#include "modules/framework/core/links/ravlink_device_link.h"

namespace ctl {

int RavlinkRunStatusPort::OpenModbusTcp(std::uint32_t addrNetworkOrder) {
  const int conn = m_r.GetSocketConnNum();
  if (conn < 0) return -1;
  // BeginSocket is given the address in host order; the caller gets the connection number, or -1
  // on failure.
  return m_r.BeginSocket(conn, CRavlink::kSocketTcp, ntohl(addrNetworkOrder), 502, 0) < 0 ? -1 : conn;
}

int RavlinkRunStatusPort::OpenHostSerial() { return fw::OpenHostSerialPort(m_r); }

void RavlinkRunStatusPort::Close(int linkType, int handle) {
  if (linkType == fw::kLinkSerial)
    m_r.CloseSerial(handle);
  else
    m_r.CloseSocket(handle);
}

}  // namespace ctl
