#include "comm/io/modbus_master.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "comm/io/knobs.h"
#include "comm/io/reply_bytes_due.h"
#include "comm/io/reply_wait.h"

namespace comm::io {

int ModbusReplyTimeoutMs() { return KnobValue(kModbusTimeoutMs); }

int ModbusMaster::SendRequest(ByteLink& link, ModbusFraming framing, int station, int function,
                              const std::uint8_t* data, int length) {
  m_pending = false;
  if (station < 0 || station > 255 || function < 1 || function > 127 || length < 0 ||
      length > 252 || (length > 0 && !data)) {
    return -1;
  }
  std::uint16_t tid = m_nextTransaction++;
  if (m_nextTransaction == 0) m_nextTransaction = 1;
  std::vector<std::uint8_t> frame =
      BuildRequest(framing, station, function, data, static_cast<std::size_t>(length), tid);
  link.DiscardInput();
  int sent = link.Send(frame.data(), frame.size());
  if (sent != static_cast<int>(frame.size())) return -1;
  m_framing = framing;
  m_expect = ExpectationFor(station, function, data, static_cast<std::size_t>(length), tid);
  m_pending = true;
  return sent;
}

int ModbusMaster::ReadReply(ByteLink& link, int timeoutMs, ModbusReply* reply, std::string* error) {
  if (!m_pending) {
    if (error) *error = "no Modbus request is waiting for a reply";
    return -1;
  }
  m_pending = false;  // one reply per request, whatever comes
  ReplyWait wait(timeoutMs, link.CharacterMicros());
  std::vector<std::uint8_t> received;
  std::string passedOver;  // why the last reply that answered another request was not taken
  std::uint8_t chunk[600];
  for (;;) {
    const int waitMs = wait.NextReadMs(ModbusReplyBytesDue(m_framing, received.data(), received.size()));
    if (waitMs < 0) {
      if (error) {
        *error = received.empty() ? "no Modbus reply" : "Modbus reply incomplete";
        if (!passedOver.empty()) *error += " (passed over a reply to another request: " + passedOver + ")";
      }
      return -1;
    }
    int n = link.Receive(chunk, sizeof chunk, waitMs);
    if (n < 0) {
      if (error) *error = "link failed while waiting for the Modbus reply";
      return -1;
    }
    if (n == 0) continue;  // a read may come back empty before the wait is over
    if (!link.IsStream()) received.clear();  // a datagram is a whole frame
    received.insert(received.end(), chunk, chunk + n);
    for (;;) {
      ModbusReply decoded;
      std::size_t consumed = 0;
      DecodeStatus status =
          DecodeReply(m_framing, received.data(), received.size(), m_expect, &decoded, error, &consumed);
      if (status == DecodeStatus::Invalid || (status == DecodeStatus::Foreign && consumed == 0)) return -1;
      if (status == DecodeStatus::Foreign && consumed > 0) {
        // The answer to an earlier request that came after it gave up: it
        // must not fail this one, whose own reply may still follow within
        // the wait (it extends nothing).
        passedOver = error ? *error : "foreign reply";
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(consumed));
        continue;
      }
      if (status == DecodeStatus::Complete) {
        if (decoded.exceptionCode != 0) {
          if (error) *error = "Modbus exception " + std::to_string(decoded.exceptionCode);
          if (reply) *reply = decoded;
          return -1;
        }
        if (reply) *reply = decoded;
        return static_cast<int>(decoded.data.size());
      }
      break;  // incomplete: read on
    }
    if (received.size() > 1024) {
      if (error) *error = "Modbus reply too long";
      return -1;
    }
  }
}

int CopyReplyData(const ModbusReply& reply, unsigned char* buffer) {
  std::size_t n = reply.data.size() > 252 ? 252 : reply.data.size();
  if (buffer && n) std::memcpy(buffer, reply.data.data(), n);
  return static_cast<int>(n);
}

}  // namespace comm::io
