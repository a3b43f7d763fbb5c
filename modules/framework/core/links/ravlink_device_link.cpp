/*
 * Drives a CRavlink object as a device link that holds at most one open handle, serial or
 * Ethernet. Opening closes whatever was open, then stores the handle and its link type only after
 * the library call succeeded, so a failed open leaves nothing open. Closing, waiting, sending and
 * receiving all consult that pair to choose the channel or to refuse. A handle of -1 means closed;
 * the link type then keeps its last value and says nothing by itself.
 */
#include "modules/framework/core/links/ravlink_device_link.h"

#include <arpa/inet.h>

namespace fw {

namespace {

int ParityCode(char parity) {
  switch (parity) {
    case 'O':
    case 'o':
      return 1;
    case 'E':
    case 'e':
      return 2;
    default:
      return 0;
  }
}

}  // namespace

RavlinkDeviceLink::~RavlinkDeviceLink() { CloseAny(); }

std::uint32_t RavlinkDeviceLink::GetRemoteIPAddr() { return ntohl(m_ravlink.GetRemoteIPAddr()); }

int RavlinkDeviceLink::OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) {
  CloseAny();
  const int format = m_ravlink.GetSerialFormat(dataBits, ParityCode(parity), stopBits);
  if (format < 0) return -1;
  const int r = m_ravlink.OpenSerialEx(port, baud, format);
  if (r < 0) return r;
  m_handle = r;
  m_openType = kLinkSerial;
  return r;
}

int OpenHostSerialPort(CRavlink& ravlink) {
  int dataBits = 8, parity = 0, stopBits = 1;
  ravlink.GetSerialParams(&dataBits, &parity, &stopBits);
  const int format = ravlink.GetSerialFormat(dataBits, parity, stopBits);
  if (format < 0) return -1;
  const int port = ravlink.GetSerialNum();
  return ravlink.OpenSerialEx(port, ravlink.GetSerialBaudrate(), format) < 0 ? -1 : port;
}

int RavlinkDeviceLink::OpenHostSerial() {
  CloseAny();
  const int r = OpenHostSerialPort(m_ravlink);
  if (r < 0) return r;
  m_handle = r;
  m_openType = kLinkSerial;
  return r;
}

int RavlinkDeviceLink::OpenSocket(int protocol, std::uint32_t addrNetworkOrder, int, int remotePort,
                                  int options) {
  CloseAny();
  const int conn = m_ravlink.GetSocketConnNum();
  if (conn < 0) return -1;
  const int r = m_ravlink.OpenSocket(conn, protocol, ntohl(addrNetworkOrder), remotePort, options);
  if (r < 0) return r;
  m_handle = conn;
  m_openType = kLinkEthernet;
  return conn;
}

int RavlinkDeviceLink::CloseSerial() {
  // The type must match as well as the handle, because a COM port and a connection number can be
  // the same integer. This also lets CloseAny call both closes: at most one acts.
  if (m_handle < 0 || m_openType != kLinkSerial) return 0;
  m_ravlink.CloseSerial(m_handle);
  m_handle = -1;
  return 1;
}

int RavlinkDeviceLink::CloseSocket() {
  if (m_handle < 0 || m_openType != kLinkEthernet) return 0;
  m_ravlink.CloseSocket(m_handle);
  m_handle = -1;
  return 1;
}

void RavlinkDeviceLink::CloseAny() {
  CloseSerial();
  CloseSocket();
}

int RavlinkDeviceLink::ReadSelect(int milliseconds) {
  if (m_handle < 0) return 0;
  return m_ravlink.ReadSelect(m_handle, milliseconds);
}

int RavlinkDeviceLink::SendData(const std::uint8_t* data, int length) {
  if (m_handle < 0) return -1;
  return m_ravlink.SendData(m_openType == kLinkSerial ? 0 : 1, m_handle, data, length);
}

int RavlinkDeviceLink::RecvData(std::uint8_t* buffer, int capacity) {
  if (m_handle < 0) return -1;
  return m_ravlink.RecvData(m_openType == kLinkSerial ? 0 : 1, m_handle, buffer, capacity);
}

}  // namespace fw
