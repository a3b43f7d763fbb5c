// Opening and closing the link of the project's link settings: a serial
// port or a TCP connection to a Kesto controller, or the connection to the
// communication manager for the other series.
#include <string>

#include "brellix/core/brellix_doc.h"

namespace blx {

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

std::string DottedAddress(std::uint32_t a) {
  return std::to_string(a >> 24 & 0xFF) + "." + std::to_string(a >> 16 & 0xFF) + "." +
         std::to_string(a >> 8 & 0xFF) + "." + std::to_string(a & 0xFF);
}

}  // namespace

int CBrellixDoc::OpenLink() {
  const CommParam& c = m_records.comm;
  if (Family() == kKesto) {
    if (c[kCommType] == 0) {
      m_link.SetModbusMode(c[kTransMode] + 1);
      const int port = m_link.OpenSerialEx(c[kComPortNum], c[kBaudRate], c[kFormat]);
      if (port < 0) Message(1, "COM" + std::to_string(c[kComPortNum]));
      return port < 0 ? -1 : port;
    }
    m_link.SetModbusMode(2);
    const auto address = static_cast<std::uint32_t>(c[kIPAddr]);
    const int conn = m_link.OpenSocket(m_link.GetSocketConnNum(), CRavlink::kSocketTcp, address, c[kIPPort], 0);
    if (conn < 0) Message(30, DottedAddress(address));
    return conn < 0 ? -1 : conn;
  }
  const int managerPort = m_services.shell->QueryTalvexPort();
  int conn = -1;
  if (managerPort > 0) {
    m_link.SetModbusMode(2);
    conn = m_link.OpenSocket(m_link.GetSocketConnNum(), CRavlink::kSocketTcp, kLoopback, managerPort, 0);
  }
  // A manager that does not take the connection is as good as none.
  if (conn < 0) Message(16);
  return conn < 0 ? -1 : conn;
}

void CBrellixDoc::CloseLink(int handle) {
  if (handle < 0) return;
  if (Family() == kKesto && m_records.comm[kCommType] == 0)
    m_link.CloseSerial(handle);
  else
    m_link.CloseSocket(handle);
}

}  // namespace blx
