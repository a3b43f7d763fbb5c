// The two links of KQ-90's search: the module's own communication object,
// which sends the probe (a datagram search on Ethernet, Modbus requests on
// the serial line), and the library the host configured, which holds the
// link settings and reads a found controller's slot words over Modbus TCP.
// The wx document forwards both to the real libraries; tests script them.
#pragma once

#include <cstdint>

namespace kq90 {

class ProbeLink {
 public:
  virtual ~ProbeLink() = default;
  virtual int GetSocketConnNum() = 0;
  // A UDP link to the address (host order) and port; negative on failure.
  virtual int OpenSocket(int conn, std::uint32_t addrHostOrder, int remotePort) = 0;
  // A Modbus master on the serial port in the mode given; negative on failure.
  virtual int OpenSerial(int modbusMode, int port, int baud, int dataBits, int parity, int stopBits) = 0;
  virtual void CloseSerial(int port) = 0;
  virtual void CloseSocket(int conn) = 0;
  virtual int SendData(int conn, const std::uint8_t* data, int length) = 0;
  // Above 0 when a datagram waits within the time.
  virtual int ReadSelect(int conn, int milliseconds) = 0;
  virtual int RecvData(int conn, std::uint8_t* buffer, int capacity) = 0;
  // A Modbus request on the serial port (data follows station and function).
  virtual int Request(int port, int station, int function, const std::uint8_t* data, int length) = 0;
  // The checked reply's data bytes (after the byte count) into buffer (256
  // bytes); above 0 for a valid reply.
  virtual int Response(int port, std::uint8_t* buffer) = 0;
};

class HostLink {
 public:
  virtual ~HostLink() = default;
  virtual int GetCommType() = 0;
  virtual int GetCOMPortNum() = 0;
  virtual std::uint32_t GetRemoteIPAddr() = 0;  // host order
  virtual void SetRemoteIPAddr(std::uint32_t addrNetworkOrder) = 0;
  virtual int GetModbusMode() = 0;
  virtual int GetCOMPortBaudrate() = 0;
  virtual void GetCOMPortParam(int* dataBits, int* parity, int* stopBits) = 0;
  virtual int GetCOMPortFormat() = 0;
  virtual int GetStationAddr() = 0;
  // Modbus TCP to a controller (address in network order); negative on failure.
  virtual int OpenModbusTCPSocket(std::uint32_t addrNetworkOrder) = 0;
  virtual int RequestData(int station, int function, const std::uint8_t* data, int length) = 0;
  // The checked reply's data bytes into buffer; above 0 for a valid reply.
  virtual int ResponseData(std::uint8_t* buffer, int capacity) = 0;
  virtual void CloseModbusSocket() = 0;
};

}  // namespace kq90
