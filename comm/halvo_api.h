// The C functions of libHalvo.so (a Modbus master with one open link per
// process), for callers that bind them by name.
#pragma once

#include <cstdint>

extern "C" {

// Port name "COMn" (see the COM map); parity 'N', 'O' or 'E'; mode 0 ASCII,
// 1 RTU. 0 on success, negative on failure.
typedef int (*HalvoOpenModbusSerialFn)(const char* portName, int baud, int dataBits, char parity,
                                       int stopBits, int mode);
typedef int (*HalvoCloseFn)(void);
// Modbus TCP to port 502 (QRV_MODBUS_TCP_PORT) of an address in network order. 0 or negative.
typedef int (*HalvoOpenModbusTCPSocketFn)(std::uint32_t addrNetworkOrder);
// 1 when reply bytes wait within milliseconds, 0 on time-out, -1 without a link.
typedef int (*HalvoReadSelectFn)(int milliseconds);
// Sends one request; data follows station and function. Bytes sent (> 0) or <= 0.
typedef int (*HalvoRequestDataFn)(int station, int function, const unsigned char* data,
                                  int length);
// Checked reply's data bytes (registers big-endian, in address order) into
// buffer; for reads no more than the request asked for, else at most 252.
// Returns the count, 0 or below when no valid reply came.
typedef int (*HalvoResponseDataFn)(int* length, int* function, unsigned char* buffer);

#if defined(QRV_BUILDING_HALVO)
#define HALVO_EXPORT __attribute__((visibility("default")))
int HALVO_EXPORT OpenModbusSerial(const char* portName, int baud, int dataBits, char parity,
                                  int stopBits, int mode);
int HALVO_EXPORT CloseSerial(void);
int HALVO_EXPORT OpenModbusTCPSocket(std::uint32_t addrNetworkOrder);
int HALVO_EXPORT CloseSocket(void);
int HALVO_EXPORT ReadSelect(int milliseconds);
int HALVO_EXPORT RequestData(int station, int function, const unsigned char* data, int length);
int HALVO_EXPORT ResponseData(int* length, int* function, unsigned char* buffer);
#endif

}  // extern "C"

struct HalvoApi {
  HalvoOpenModbusSerialFn OpenModbusSerial = nullptr;
  HalvoCloseFn CloseSerial = nullptr;
  HalvoOpenModbusTCPSocketFn OpenModbusTCPSocket = nullptr;
  HalvoCloseFn CloseSocket = nullptr;
  HalvoReadSelectFn ReadSelect = nullptr;
  HalvoRequestDataFn RequestData = nullptr;
  HalvoResponseDataFn ResponseData = nullptr;
  void* library = nullptr;
};
