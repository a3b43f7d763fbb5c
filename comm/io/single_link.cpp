/*
 * Keeps at most one serial, TCP or UDP link open and runs raw transfers and Modbus exchanges over
 * it. OpenSerial, OpenTcp and OpenUdp drop the previous link before they try the new one, so a
 * failed attempt leaves none open. A successful open also fixes the framing that later requests
 * use. Transfers hold the mutex while they wait, so a close from another thread is held up until a
 * receive ends.
 */
#include "comm/io/single_link.h"

#include <cerrno>

#include "comm/io/com_map.h"
#include "comm/io/log.h"
#include "comm/io/receive_burst.h"
#include "comm/io/serial_port.h"
#include "comm/io/sockets.h"

namespace comm::io {

int SingleLink::OpenSerial(int port, const LineSettings& settings, ModbusFraming framing) {
  std::lock_guard lock(m_mutex);
  m_link.reset();
  std::string device = ComPortDevice(port);
  std::string error = device.empty() ? "no such port number" : std::string();
  std::unique_ptr<SerialPort> opened;
  if (!device.empty()) opened = SerialPort::Open(device, settings, &error);
  if (!opened) {
    m_serialError = errno ? errno : EINVAL;
    Log("COM" + std::to_string(port) + ": " + error);
    return -1;
  }
  m_link = std::move(opened);
  m_isSerial = true;
  m_framing = framing;
  return 1;
}

int SingleLink::OpenSerialByName(const std::string& portName, const LineSettings& settings,
                                 ModbusFraming framing) {
  int port = ComPortNumber(portName);
  // The lock here covers only the error number; with a usable name, OpenSerial takes the lock
  // itself.
  if (port < 1) {
    std::lock_guard lock(m_mutex);
    m_serialError = EINVAL;
    Log("serial port name \"" + portName + "\" is not COMn");
    return -1;
  }
  return OpenSerial(port, settings, framing);
}

int SingleLink::OpenTcp(std::uint32_t remote, int port) {
  std::lock_guard lock(m_mutex);
  m_link.reset();
  std::string error;
  auto link = TcpLink::Connect(remote, MapWellKnownPort(port), TcpConnectTimeoutMs(), &error);
  return TakeSocket(std::move(link), ECONNREFUSED, error);
}

int SingleLink::OpenUdp(std::uint32_t remote, int remotePort, int localPort, std::uint32_t adapter) {
  std::lock_guard lock(m_mutex);
  m_link.reset();
  std::string error;
  auto link = UdpLink::Open(remote, MapWellKnownPort(remotePort), localPort, adapter, &error);
  return TakeSocket(std::move(link), EINVAL, error);
}

int SingleLink::TakeSocket(std::unique_ptr<ByteLink> link, int fallbackError, const std::string& error) {
  if (!link) {
    m_socketError = errno ? errno : fallbackError;
    Log(error);
    return -1;
  }
  // The link, its kind and its framing change together under the caller's lock, because Close and
  // Receive choose by m_isSerial. UDP links get the Tcp framing too.
  m_link = std::move(link);
  m_isSerial = false;
  m_framing = ModbusFraming::Tcp;
  return 1;
}

int SingleLink::Close(bool serial) {
  std::lock_guard lock(m_mutex);
  // Closing the other kind of link than the one open leaves it open.
  if (!m_link || m_isSerial != serial) return 0;
  m_link.reset();
  return 1;
}

int SingleLink::ReadSelect(int milliseconds) {
  std::lock_guard lock(m_mutex);
  if (!m_link) return -1;
  int r = m_link->WaitReadable(milliseconds);
  return r > 0 ? 1 : r;
}

int SingleLink::Send(const unsigned char* data, int length) {
  std::lock_guard lock(m_mutex);
  if (!m_link || !data || length < 1) return -1;
  return m_link->Send(data, static_cast<std::size_t>(length));
}

int SingleLink::Receive(unsigned char* buffer, int capacity) {
  std::lock_guard lock(m_mutex);
  if (!m_link || !buffer || capacity < 1) return -1;
  // A socket gets a flat second for the first bytes. A burst that ends with nothing is returned as
  // -1, so the caller cannot tell silence from a failed link.
  int wait = m_isSerial ? SerialFirstWaitMs() : 1000;
  int n = ReceiveBurst(*m_link, buffer, static_cast<std::size_t>(capacity), wait, kInterFrameGapMs);
  return n > 0 ? n : -1;
}

int SingleLink::Request(int station, int function, const unsigned char* data, int length) {
  std::lock_guard lock(m_mutex);
  if (!m_link) return -1;
  return m_modbus.SendRequest(*m_link, m_framing, station, function, data, length);
}

int SingleLink::Response(int* length, int* function, unsigned char* buffer) {
  std::lock_guard lock(m_mutex);
  // Both outputs are cleared before the link is checked, so a caller that overlooks -1 reads zeros
  // and not old values.
  if (length) *length = 0;
  if (function) *function = 0;
  if (!m_link) return -1;
  ModbusReply reply;
  std::string error;
  int n = m_modbus.ReadReply(*m_link, ModbusReplyTimeoutMs(), &reply, &error);
  if (function) *function = reply.function;
  if (n < 0) {
    Log("Modbus: " + error);
    return -1;
  }
  // From here n is the count CopyReplyData returns, no longer ReadReply's result, so *length and
  // the return value agree.
  n = CopyReplyData(reply, buffer);
  if (length) *length = n;
  return n;
}

}  // namespace comm::io
