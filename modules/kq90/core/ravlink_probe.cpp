/*
 * Forwards probe calls to a single link object and fixes the link type for each: data on a socket
 * goes as Ethernet, Request and Response go as serial and are addressed by port.
 */
#include "modules/kq90/core/ravlink_probe.h"

#include "modules/framework/core/protocol/device_link.h"

namespace kq90 {

namespace {
constexpr int kUdp = 2;
}  // namespace

int RavlinkProbe::OpenSocket(int conn, std::uint32_t addrHostOrder, int remotePort) {
  return m_link.OpenSocket(conn, kUdp, addrHostOrder, remotePort, 0);
}

int RavlinkProbe::OpenSerial(int modbusMode, int port, int baud, int dataBits, int parity, int stopBits) {
  // Set before the port is opened, because the open call has no argument for the Modbus mode.
  m_link.SetModbusMode(modbusMode);
  m_link.SetSerialBaudrate(baud);
  return m_link.OpenSerial(port, baud, dataBits, parity, stopBits);
}

int RavlinkProbe::SendData(int conn, const std::uint8_t* data, int length) {
  return m_link.SendData(fw::kLinkEthernet, conn, data, length);
}

int RavlinkProbe::RecvData(int conn, std::uint8_t* buffer, int capacity) {
  return m_link.RecvData(fw::kLinkEthernet, conn, buffer, capacity);
}

int RavlinkProbe::Request(int port, int station, int function, const std::uint8_t* data, int length) {
  return m_link.Request(fw::kLinkSerial, port, station, function, data, length);
}

int RavlinkProbe::Response(int port, std::uint8_t* buffer) {
  int length = 0, function = 0;
  // The length and function code are dropped. No capacity is passed, so the caller's buffer has to
  // hold the longest response.
  return m_link.Response(fw::kLinkSerial, port, &length, &function, buffer);
}

}  // namespace kq90
