// The Modbus link through the Halvo library, and its binding by
// name: a fatal message and a non-zero exit when the library or one of its
// seven functions is missing. The library stays loaded until the process ends.
#pragma once

#include "comm/halvo_api.h"
#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/protocol/modbus_link.h"

namespace fw {

class HalvoModbusLink : public ModbusLink {
 public:
  explicit HalvoModbusLink(const HalvoApi& api) : m_api(api) {}

  int OpenModbusSerial(const char* portName, int baud, int dataBits, char parity, int stopBits,
                       int mode) override {
    return m_api.OpenModbusSerial(portName, baud, dataBits, parity, stopBits, mode);
  }
  int OpenModbusTCPSocket(std::uint32_t addr) override { return m_api.OpenModbusTCPSocket(addr); }
  int CloseSerial() override { return m_api.CloseSerial(); }
  int CloseSocket() override { return m_api.CloseSocket(); }
  int ReadSelect(int milliseconds) override { return m_api.ReadSelect(milliseconds); }
  int RequestData(int station, int function, const unsigned char* data, int length) override {
    return m_api.RequestData(station, function, data, length);
  }
  int ResponseData(int* length, int* function, unsigned char* buffer) override {
    return m_api.ResponseData(length, function, buffer);
  }

 private:
  HalvoApi m_api;
};

HalvoApi BindHalvoOrExit(ModuleUi& ui);

}  // namespace fw
