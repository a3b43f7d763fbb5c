// The Modbus master library a document polls its devices through (Halvo,
// bound by name); tests put their own in its place. ModbusSession is the
// one way pages use it.
#pragma once

#include <cstdint>

namespace fw {

class ModbusLink {
 public:
  virtual ~ModbusLink() = default;
  // Negative on failure.
  virtual int OpenModbusSerial(const char* portName, int baud, int dataBits, char parity,
                               int stopBits, int mode) = 0;
  virtual int OpenModbusTCPSocket(std::uint32_t addrNetworkOrder) = 0;
  virtual int CloseSerial() = 0;
  virtual int CloseSocket() = 0;
  virtual int ReadSelect(int milliseconds) = 0;
  virtual int RequestData(int station, int function, const unsigned char* data, int length) = 0;
  virtual int ResponseData(int* length, int* function, unsigned char* buffer) = 0;
};

}  // namespace fw
