// The C functions of libZentlink.so, for callers that bind them by name.
//
// Zentlink keeps one set of link settings and one open link per process:
// the host sets the settings, the modules read them back and use the link.
// Byte orders: SetRemoteIPAddr, SetHostIPAddr and OpenSocket take network
// order; GetRemoteIPAddr returns host order (apply htonl before passing it
// back). Results: a count or handle on success, 0 or below on failure.
#pragma once

#include <cstdint>

extern "C" {

// Modbus serial link on a port name "COMn"; mode 0 ASCII, 1 RTU. <0 on failure.
typedef int (*ZentlinkOpenModbusSerialFn)(const char* portName, int baud, int dataBits,
                                          char parity, int stopBits, int mode);
// Serial link with parity 0/1/2 (none, odd, even). Port number or -1.
typedef int (*ZentlinkOpenSerialFn)(int port, int baud, int dataBits, int parity, int stopBits);
// Serial link with parity 'N', 'O' or 'E'. Port number or -1.
typedef int (*ZentlinkOpenSerialExFn)(int port, int baud, int dataBits, char parity, int stopBits);
typedef int (*ZentlinkCloseSerialFn)(void);
typedef void (*ZentlinkSetIntFn)(int value);
typedef int (*ZentlinkGetIntFn)(void);
typedef void (*ZentlinkSetCOMPortParamFn)(int dataBits, int parity, int stopBits);
typedef void (*ZentlinkGetCOMPortParamFn)(int* dataBits, int* parity, int* stopBits);
// Format code 0-11 of the stored data bits, parity and stop bits (what
// SetCOMPortFormat or SetCOMPortParam stored); -1 outside the list.
typedef int (*ZentlinkGetCOMPortFormatFn)(void);
typedef void (*ZentlinkResetFn)(void);
// Modbus TCP to port 502 (QRV_MODBUS_TCP_PORT) of an address in network order. <0 on failure.
typedef int (*ZentlinkOpenModbusTCPSocketFn)(std::uint32_t addrNetworkOrder);
// protocol 1 TCP, 2 UDP; remote address in network order (0xFFFFFFFF
// broadcast); localPort 0 = any; options are accepted and ignored.
// 1 on success, -1 on failure.
typedef int (*ZentlinkOpenSocketFn)(int protocol, std::uint32_t addrNetworkOrder, int localPort,
                                    int remotePort, int options);
typedef int (*ZentlinkCloseSocketFn)(void);
// 1 when data waits on the open link within milliseconds, 0 on time-out, -1 without a link.
typedef int (*ZentlinkReadSelectFn)(int milliseconds);
typedef void (*ZentlinkSetAddrFn)(std::uint32_t addrNetworkOrder);
typedef std::uint32_t (*ZentlinkGetRemoteIPAddrFn)(void);  // host order
// Modbus request on the open link; data follows station and function.
typedef int (*ZentlinkRequestDataFn)(int station, int function, const unsigned char* data,
                                     int length);
// Checked reply's data bytes into buffer (register data big-endian); for
// reads of coils/registers no more than the request asked for, else at
// most 252 bytes. *length gets the count, *function the reply's function.
typedef int (*ZentlinkResponseDataFn)(int* length, int* function, unsigned char* buffer);
typedef int (*ZentlinkSendDataFn)(const unsigned char* data, int length);
// One datagram (UDP) or what has arrived (serial, TCP) within a short wait.
typedef int (*ZentlinkRecvDataFn)(unsigned char* buffer, int capacity);
// The process-wide serialize buffer shared with CRavlink (10240 bytes).
typedef int (*ZentlinkSetSerializeDataFn)(const unsigned char* data, int length);
typedef int (*ZentlinkGetSerializeDataFn)(unsigned char* buffer);

#if defined(QRV_BUILDING_ZENTLINK)
#define ZENTLINK_EXPORT __attribute__((visibility("default")))
int ZENTLINK_EXPORT OpenModbusSerial(const char* portName, int baud, int dataBits, char parity,
                                     int stopBits, int mode);
int ZENTLINK_EXPORT OpenSerial(int port, int baud, int dataBits, int parity, int stopBits);
int ZENTLINK_EXPORT OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits);
int ZENTLINK_EXPORT CloseSerial(void);
void ZENTLINK_EXPORT SetCOMPortNum(int port);
int ZENTLINK_EXPORT GetCOMPortNum(void);
void ZENTLINK_EXPORT SetStationAddr(int station);
int ZENTLINK_EXPORT GetStationAddr(void);
void ZENTLINK_EXPORT SetCOMPortParam(int dataBits, int parity, int stopBits);
void ZENTLINK_EXPORT GetCOMPortParam(int* dataBits, int* parity, int* stopBits);
void ZENTLINK_EXPORT SetCOMPortBaudrate(int baud);
int ZENTLINK_EXPORT GetCOMPortBaudrate(void);
void ZENTLINK_EXPORT SetCOMPortFormat(int formatCode);
int ZENTLINK_EXPORT GetCOMPortFormat(void);
void ZENTLINK_EXPORT SetModbusMode(int mode);
int ZENTLINK_EXPORT GetModbusMode(void);
int ZENTLINK_EXPORT GetLastSerialErr(void);
void ZENTLINK_EXPORT ResetSerialErr(void);
int ZENTLINK_EXPORT OpenModbusTCPSocket(std::uint32_t addrNetworkOrder);
int ZENTLINK_EXPORT OpenSocket(int protocol, std::uint32_t addrNetworkOrder, int localPort,
                               int remotePort, int options);
int ZENTLINK_EXPORT CloseSocket(void);
int ZENTLINK_EXPORT ReadSelect(int milliseconds);
void ZENTLINK_EXPORT SetRemoteIPAddr(std::uint32_t addrNetworkOrder);
std::uint32_t ZENTLINK_EXPORT GetRemoteIPAddr(void);
void ZENTLINK_EXPORT SetHostIPAddr(std::uint32_t addrNetworkOrder);
int ZENTLINK_EXPORT GetLastSocketErr(void);
void ZENTLINK_EXPORT ResetSocketErr(void);
int ZENTLINK_EXPORT RequestData(int station, int function, const unsigned char* data, int length);
int ZENTLINK_EXPORT ResponseData(int* length, int* function, unsigned char* buffer);
int ZENTLINK_EXPORT SendData(const unsigned char* data, int length);
int ZENTLINK_EXPORT RecvData(unsigned char* buffer, int capacity);
void ZENTLINK_EXPORT SetCommType(int type);
int ZENTLINK_EXPORT GetCommType(void);
int ZENTLINK_EXPORT SetSerializeData(const unsigned char* data, int length);
int ZENTLINK_EXPORT GetSerializeData(unsigned char* buffer);
#endif

}  // extern "C"

// The function table a caller binds (comm/library_binding.h). A binding
// fills the pointers of the names it looks up and leaves the others null.
struct ZentlinkApi {
  ZentlinkOpenModbusSerialFn OpenModbusSerial = nullptr;
  ZentlinkOpenSerialFn OpenSerial = nullptr;
  ZentlinkOpenSerialExFn OpenSerialEx = nullptr;
  ZentlinkCloseSerialFn CloseSerial = nullptr;
  ZentlinkSetIntFn SetCOMPortNum = nullptr;
  ZentlinkGetIntFn GetCOMPortNum = nullptr;
  ZentlinkSetIntFn SetStationAddr = nullptr;
  ZentlinkGetIntFn GetStationAddr = nullptr;
  ZentlinkSetCOMPortParamFn SetCOMPortParam = nullptr;
  ZentlinkGetCOMPortParamFn GetCOMPortParam = nullptr;
  ZentlinkSetIntFn SetCOMPortBaudrate = nullptr;
  ZentlinkGetIntFn GetCOMPortBaudrate = nullptr;
  ZentlinkSetIntFn SetCOMPortFormat = nullptr;
  ZentlinkGetCOMPortFormatFn GetCOMPortFormat = nullptr;
  ZentlinkSetIntFn SetModbusMode = nullptr;
  ZentlinkGetIntFn GetModbusMode = nullptr;
  ZentlinkGetIntFn GetLastSerialErr = nullptr;
  ZentlinkResetFn ResetSerialErr = nullptr;
  ZentlinkOpenModbusTCPSocketFn OpenModbusTCPSocket = nullptr;
  ZentlinkOpenSocketFn OpenSocket = nullptr;
  ZentlinkCloseSocketFn CloseSocket = nullptr;
  ZentlinkReadSelectFn ReadSelect = nullptr;
  ZentlinkSetAddrFn SetRemoteIPAddr = nullptr;
  ZentlinkGetRemoteIPAddrFn GetRemoteIPAddr = nullptr;
  ZentlinkSetAddrFn SetHostIPAddr = nullptr;
  ZentlinkGetIntFn GetLastSocketErr = nullptr;
  ZentlinkResetFn ResetSocketErr = nullptr;
  ZentlinkRequestDataFn RequestData = nullptr;
  ZentlinkResponseDataFn ResponseData = nullptr;
  ZentlinkSendDataFn SendData = nullptr;
  ZentlinkRecvDataFn RecvData = nullptr;
  ZentlinkSetIntFn SetCommType = nullptr;
  ZentlinkGetIntFn GetCommType = nullptr;
  ZentlinkSetSerializeDataFn SetSerializeData = nullptr;
  ZentlinkGetSerializeDataFn GetSerializeData = nullptr;
  void* library = nullptr;  // dlopen handle; stays loaded unless the caller dlcloses it
};
