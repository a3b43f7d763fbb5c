#include "modules/kq90/core/ravlink_probe.h"

namespace kq90 {

namespace {
constexpr int kLinkSerial = 0, kLinkEthernet = 1;
constexpr int kUdp = 2;
}  // namespace

int RavlinkProbe::OpenSocket(int conn, std::uint32_t addrHostOrder, int remotePort) {
  return m_link.OpenSocket(conn, kUdp, addrHostOrder, remotePort, 0);
}

int RavlinkProbe::OpenSerial(int modbusMode, int port, int baud, int dataBits, int parity, int stopBits) {
  m_link.SetModbusMode(modbusMode);
  m_link.SetSerialBaudrate(baud);
  return m_link.OpenSerial(port, baud, dataBits, parity, stopBits);
}

int RavlinkProbe::SendData(int conn, const std::uint8_t* data, int length) {
  return m_link.SendData(kLinkEthernet, conn, data, length);
}

int RavlinkProbe::RecvData(int conn, std::uint8_t* buffer, int capacity) {
  return m_link.RecvData(kLinkEthernet, conn, buffer, capacity);
}

int RavlinkProbe::Request(int port, int station, int function, const std::uint8_t* data, int length) {
  return m_link.Request(kLinkSerial, port, station, function, data, length);
}

int RavlinkProbe::Response(int port, std::uint8_t* buffer) {
  int length = 0, function = 0;
  return m_link.Response(kLinkSerial, port, &length, &function, buffer);
}

}  // namespace kq90
