#include "comm/io/reply_bytes_due.h"

#include <algorithm>

#include "comm/io/manager_serial_frame.h"

namespace comm::io {
namespace {

// A body's whole length from its first bytes; 0 while too few are there.
using BodyLength = std::size_t (*)(const std::uint8_t* body, std::size_t available);

constexpr std::size_t kModbusBodyMax = 254;  // station and the longest PDU
constexpr std::size_t kMbapHead = 6;
constexpr std::size_t kModbusTcpMax = kMbapHead + kModbusBodyMax;
// Enough body bytes to tell any body's length.
constexpr std::size_t kHeadBytes = 8;

std::size_t ModbusBodyLength(const std::uint8_t* body, std::size_t available) {
  if (available < 2) return 0;
  const std::size_t pdu = ReplyPduLength(body + 1, available - 1);
  return pdu ? 1 + pdu : 0;
}

std::size_t ManagerBodyLength(const std::uint8_t* body, std::size_t available) {
  if (available < kManagerFrameHead) return 0;
  return kManagerFrameHead + ((static_cast<std::size_t>(body[3]) << 8) | body[4]);
}

std::size_t Due(std::size_t total, std::size_t have) { return total > have ? total - have : 1; }

// RTU: the body and a CRC-16. ASCII: ':', the body and its LRC as hex
// digit pairs, CR LF; bytes before ':' are no reply.
std::size_t SerialBytesDue(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length,
                           BodyLength bodyLength, std::size_t maxBody) {
  if (!bytes || length == 0) return 0;
  const auto bounded = [&](std::size_t body) { return body == 0 || body > maxBody ? maxBody : body; };
  if (framing != ModbusFraming::Ascii) return Due(bounded(bodyLength(bytes, length)) + 2, length);
  const std::uint8_t* start = std::find(bytes, bytes + length, ':');
  if (start == bytes + length) return 0;
  const std::size_t have = static_cast<std::size_t>(bytes + length - start);
  std::uint8_t head[kHeadBytes];
  std::size_t known = 0;
  while (known < kHeadBytes && 1 + 2 * (known + 1) <= have && HexPairsToBytes(start + 1 + 2 * known, 1, head + known))
    ++known;
  return Due(1 + 2 * (bounded(bodyLength(head, known)) + 1) + 2, have);
}

}  // namespace

std::size_t ModbusReplyBytesDue(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length) {
  if (framing != ModbusFraming::Tcp) return SerialBytesDue(framing, bytes, length, ModbusBodyLength, kModbusBodyMax);
  if (!bytes || length == 0) return 0;
  if (length < kMbapHead) return kModbusTcpMax - length;
  const std::size_t total = kMbapHead + ((static_cast<std::size_t>(bytes[4]) << 8) | bytes[5]);
  return Due(std::min(total, kModbusTcpMax), length);
}

std::size_t ManagerSerialBytesDue(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length) {
  return SerialBytesDue(framing, bytes, length, ManagerBodyLength, kManagerFrameMax);
}

}  // namespace comm::io
