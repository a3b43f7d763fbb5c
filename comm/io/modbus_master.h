// One Modbus request and its reply over an open link. Remembers the last
// request so that the reply is checked against it; a failed or missing
// reply leaves the caller's buffer untouched.
#pragma once

#include <cstdint>
#include <string>

#include "comm/io/byte_link.h"
#include "comm/io/modbus_frame.h"

namespace comm::io {

// Reply time-out (comm/io/knobs.h).
int ModbusReplyTimeoutMs();

class ModbusMaster {
 public:
  // Bytes sent (> 0) or -1. Input that arrived before the request is dropped.
  int SendRequest(ByteLink& link, ModbusFraming framing, int station, int function,
                  const std::uint8_t* data, int length);
  // Data byte count (>= 0) of a checked reply, -1 with *error otherwise
  // (no request pending, time-out, corrupt or refused reply). The wait ends
  // at timeoutMs or with the reply (comm/io/reply_wait.h); a whole reply
  // that answers another request (a late one) is passed over and the wait
  // goes on to its deadline.
  int ReadReply(ByteLink& link, int timeoutMs, ModbusReply* reply, std::string* error);
  bool Pending() const { return m_pending; }

 private:
  bool m_pending = false;
  ModbusFraming m_framing = ModbusFraming::Rtu;
  ModbusExpectation m_expect;
  std::uint16_t m_nextTransaction = 1;
};

// The data of a reply handed to a caller's buffer: register data stays in
// wire order (big-endian); at most 252 bytes.
int CopyReplyData(const ModbusReply& reply, unsigned char* buffer);

}  // namespace comm::io
