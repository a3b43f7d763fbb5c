// Halvo: a Modbus master with one open link per process, for the pages
// that poll live values.
#include <arpa/inet.h>

#include "comm/comm_log.h"
#include "comm/halvo_api.h"
#include "comm/io/line_settings.h"
#include "comm/io/log.h"
#include "comm/io/single_link.h"
#include "comm/io/sockets.h"

namespace {

namespace io = comm::io;

// Created on first use, with the log function set before the link exists so that its first
// messages already reach comm::Log. The link is never deleted, so it stays usable while the
// process shuts down.
io::SingleLink& Link() {
  static io::SingleLink* link = [] {
    io::SetLogFunction(&comm::Log);
    return new io::SingleLink();
  }();
  return *link;
}

}  // namespace

extern "C" {

int OpenModbusSerial(const char* portName, int baud, int dataBits, char parity, int stopBits, int mode) {
  if (!portName) return -1;
  io::LineSettings line{baud, dataBits, io::ParityFromLetter(parity), stopBits};
  // Any mode other than 0 means RTU.
  io::ModbusFraming framing = mode == 0 ? io::ModbusFraming::Ascii : io::ModbusFraming::Rtu;
  // The link reports success as a positive value, while callers of this library expect 0, so a
  // result of 0 becomes -1.
  return Link().OpenSerialByName(portName, line, framing) > 0 ? 0 : -1;
}

int CloseSerial(void) { return Link().Close(true) > 0 ? 0 : -1; }

int OpenModbusTCPSocket(std::uint32_t addrNetworkOrder) {
  // The address arrives in network order and is turned into host order for OpenTcp.
  return Link().OpenTcp(ntohl(addrNetworkOrder), 502) > 0 ? 0 : -1;
}

int CloseSocket(void) { return Link().Close(false) > 0 ? 0 : -1; }
int ReadSelect(int milliseconds) { return Link().ReadSelect(milliseconds); }

int RequestData(int station, int function, const unsigned char* data, int length) {
  return Link().Request(station, function, data, length);
}

int ResponseData(int* length, int* function, unsigned char* buffer) {
  return Link().Response(length, function, buffer);
}

}  // extern "C"
