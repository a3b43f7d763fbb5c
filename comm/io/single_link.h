// The one open link of a C-style library (Zentlink, Halvo): its transport,
// Modbus state and framing, and the last error numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "comm/io/byte_link.h"
#include "comm/io/line_settings.h"
#include "comm/io/modbus_master.h"

namespace comm::io {

class SingleLink {
 public:
  std::recursive_mutex& Mutex() { return m_mutex; }

  // Each closes the link that was open. 1 on success, -1 on failure (the
  // reason goes to the log and to the last-error number).
  int OpenSerial(int port, const LineSettings& settings, ModbusFraming framing);
  int OpenSerialByName(const std::string& portName, const LineSettings& settings, ModbusFraming framing);
  int OpenTcp(std::uint32_t remote, int port);
  int OpenUdp(std::uint32_t remote, int remotePort, int localPort, std::uint32_t adapter);
  int Close(bool serial);

  int ReadSelect(int milliseconds);
  int Send(const unsigned char* data, int length);
  int Receive(unsigned char* buffer, int capacity);
  int Request(int station, int function, const unsigned char* data, int length);
  int Response(int* length, int* function, unsigned char* buffer);

  int LastSerialError() const { return m_serialError; }
  int LastSocketError() const { return m_socketError; }
  void ResetSerialError() { m_serialError = 0; }
  void ResetSocketError() { m_socketError = 0; }

 private:
  // A socket link just opened, or its failure (errno, else fallbackError) kept
  // for GetLastSocketErr. Called with the lock held.
  int TakeSocket(std::unique_ptr<ByteLink> link, int fallbackError, const std::string& error);

  std::recursive_mutex m_mutex;
  std::unique_ptr<ByteLink> m_link;
  bool m_isSerial = false;
  ModbusFraming m_framing = ModbusFraming::Rtu;
  ModbusMaster m_modbus;
  int m_serialError = 0;
  int m_socketError = 0;
};

}  // namespace comm::io
