// Zentlink: the one link of the process and Modbus over it.
#include <arpa/inet.h>

#include "comm/io/line_settings.h"
#include "comm/io/sockets.h"
#include "comm/zentlink/zentlink_state.h"
#include "comm/zentlink_api.h"

namespace {

namespace io = comm::io;

io::SingleLink& Link() { return comm::zentlink::TheState().link; }

// Takes the framing from the stored mode, where 1 is ASCII and anything else RTU. The mutex is
// released on return, before the caller opens the link.
io::ModbusFraming SerialFraming() {
  auto& state = comm::zentlink::TheState();
  std::lock_guard lock(state.link.Mutex());
  return state.settings.modbusMode == 1 ? io::ModbusFraming::Ascii : io::ModbusFraming::Rtu;
}

}  // namespace

extern "C" {

// The mode argument is numbered differently from the stored one: 0 is ASCII here, and 1 means RTU
// although SetModbusMode(1) selects ASCII. The stored mode is not consulted. A positive result of
// the link is reported as 0, not as the port.
int OpenModbusSerial(const char* portName, int baud, int dataBits, char parity, int stopBits, int mode) {
  if (!portName) return -1;
  io::LineSettings line{baud, dataBits, io::ParityFromLetter(parity), stopBits};
  return Link().OpenSerialByName(portName, line, mode == 0 ? io::ModbusFraming::Ascii : io::ModbusFraming::Rtu) >
                 0
             ? 0
             : -1;
}

// Line parameters come from the arguments, not from the stored settings; only the framing is read
// from there. A stopBits of 0 counts as 1, whereas OpenSerialEx passes its value on unchanged.
int OpenSerial(int port, int baud, int dataBits, int parity, int stopBits) {
  io::LineSettings line{baud, dataBits, parity, stopBits == 0 ? 1 : stopBits};
  return Link().OpenSerial(port, line, SerialFraming()) > 0 ? port : -1;
}

int OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) {
  io::LineSettings line{baud, dataBits, io::ParityFromLetter(parity), stopBits};
  return Link().OpenSerial(port, line, SerialFraming()) > 0 ? port : -1;
}

// Acts on the same link as CloseSocket; the two calls differ only in the flag.
int CloseSerial(void) { return Link().Close(true); }

int GetLastSerialErr(void) { return Link().LastSerialError(); }
void ResetSerialErr(void) { Link().ResetSerialError(); }
int GetLastSocketErr(void) { return Link().LastSocketError(); }
void ResetSocketErr(void) { Link().ResetSocketError(); }

int OpenModbusTCPSocket(std::uint32_t addrNetworkOrder) {
  return Link().OpenTcp(ntohl(addrNetworkOrder), 502) > 0 ? 0 : -1;
}

// Returns the link's own result, unlike OpenModbusTCPSocket, which maps success to 0. localPort
// and the stored host address matter for UDP only.
int OpenSocket(int protocol, std::uint32_t addrNetworkOrder, int localPort, int remotePort, int /*options*/) {
  std::uint32_t remote = ntohl(addrNetworkOrder);
  if (protocol == 1) return Link().OpenTcp(remote, remotePort);
  if (protocol != 2) return -1;
  std::uint32_t adapter;
  {
    // The inner block ends the lock before OpenUdp is called. The default host address 0xFFFFFFFF
    // reads the same in either byte order.
    auto& state = comm::zentlink::TheState();
    std::lock_guard lock(state.link.Mutex());
    adapter = ntohl(state.settings.hostNet);
  }
  return Link().OpenUdp(remote, remotePort, localPort, adapter);
}

int CloseSocket(void) { return Link().Close(false); }
int ReadSelect(int milliseconds) { return Link().ReadSelect(milliseconds); }

int RequestData(int station, int function, const unsigned char* data, int length) {
  return Link().Request(station, function, data, length);
}

int ResponseData(int* length, int* function, unsigned char* buffer) {
  return Link().Response(length, function, buffer);
}

int SendData(const unsigned char* data, int length) { return Link().Send(data, length); }
int RecvData(unsigned char* buffer, int capacity) { return Link().Receive(buffer, capacity); }

}  // extern "C"
