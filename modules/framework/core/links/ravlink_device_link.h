// The protocol's link through the document's own CRavlink object, for the
// modules that bind no communication library: the link settings are the
// host's process-wide ones, read again at every operation. The link keeps
// the handle it opened (a COM port or a connection number), so sends and
// receives take only a buffer, as the protocol expects of every link.
#pragma once

#include "comm/ravlink.h"
#include "modules/framework/core/protocol/device_link.h"

namespace fw {

// Opens the host's serial port with the host's baud rate and format: the
// port number, or negative.
int OpenHostSerialPort(CRavlink& ravlink);

class RavlinkDeviceLink : public DeviceLink {
 public:
  RavlinkDeviceLink() = default;
  ~RavlinkDeviceLink() override;
  RavlinkDeviceLink(const RavlinkDeviceLink&) = delete;
  RavlinkDeviceLink& operator=(const RavlinkDeviceLink&) = delete;

  int GetCommType() override { return m_ravlink.GetCommType(); }
  int GetCOMPortNum() override { return m_ravlink.GetSerialNum(); }
  std::uint32_t GetRemoteIPAddr() override;  // host byte order
  // The format code is made of data bits, parity ('N', 'O', 'E') and stop bits.
  int OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) override;
  int OpenSocket(int protocol, std::uint32_t addrNetworkOrder, int localPort, int remotePort,
                 int options) override;
  int CloseSerial() override;
  int CloseSocket() override;
  int ReadSelect(int milliseconds) override;
  int SendData(const std::uint8_t* data, int length) override;
  int RecvData(std::uint8_t* buffer, int capacity) override;

  // Opens the host's serial port with the host's baud rate and format.
  int OpenHostSerial();
  // The handle of the open link, -1 when none is open.
  int Handle() const { return m_handle; }
  // The link type the open handle belongs to.
  int OpenType() const { return m_openType; }
  // The object itself, for Modbus and the controller's register transfers.
  CRavlink& Ravlink() { return m_ravlink; }

 private:
  void CloseAny();

  CRavlink m_ravlink;
  int m_handle = -1;
  int m_openType = kLinkEthernet;
};

}  // namespace fw
