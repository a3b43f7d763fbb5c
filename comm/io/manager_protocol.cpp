/*
 * Packs and unpacks the manager's messages byte by byte, so the layout depends neither on struct
 * padding nor on the host's byte order. Relay messages come off a stream: the decoder looks at the
 * front of the bytes gathered so far and tells the caller to wait for more, to give up, or to take
 * one message and drop its bytes. The port query and its reply have a fixed size and must match it
 * exactly.
 */
#include "comm/io/manager_protocol.h"

namespace comm::io {
namespace {

constexpr std::uint8_t kVersion = 1;
// Both lie outside the relay kinds 1 to 3, so DecodeManagerMessage refuses a port query or reply
// as Invalid.
constexpr std::uint8_t kQueryKind = 0x10;
constexpr std::uint8_t kReplyKind = 0x11;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

}  // namespace

std::vector<std::uint8_t> EncodeManagerMessage(const ManagerMessage& m) {
  if (m.payload.size() > kManagerMaxPayload) return {};
  std::vector<std::uint8_t> out = {'Q', 'M', kVersion, static_cast<std::uint8_t>(m.kind)};
  Put16(out, m.command);
  Put16(out, m.driverId);
  Put16(out, static_cast<std::uint16_t>(m.address >> 16));
  Put16(out, static_cast<std::uint16_t>(m.address & 0xFFFF));
  Put16(out, m.port);
  Put16(out, m.status);
  Put16(out, static_cast<std::uint16_t>(m.payload.size()));
  out.insert(out.end(), m.payload.begin(), m.payload.end());
  return out;
}

// The outputs are written only on Complete, and either may be null, as when
// ManagerStream::HasBuffered merely asks. With length 0 no byte is read.
ManagerDecode DecodeManagerMessage(const std::uint8_t* bytes, std::size_t length,
                                   ManagerMessage* message, std::size_t* consumed) {
  if (length < 4) {
    // Reject a wrong start early so that a stray peer is dropped at once.
    if ((length >= 1 && bytes[0] != 'Q') || (length >= 2 && bytes[1] != 'M')) return ManagerDecode::Invalid;
    return ManagerDecode::Incomplete;
  }
  if (bytes[0] != 'Q' || bytes[1] != 'M' || bytes[2] != kVersion || bytes[3] < 1 || bytes[3] > 3) {
    return ManagerDecode::Invalid;
  }
  if (length < kManagerHeaderSize) return ManagerDecode::Incomplete;
  std::size_t payload = Get16(bytes + 16);
  // Tested before the wait for the payload, so an impossible length is refused at once instead of
  // holding the stream for bytes that may not come.
  if (payload > kManagerMaxPayload) return ManagerDecode::Invalid;
  if (length < kManagerHeaderSize + payload) return ManagerDecode::Incomplete;
  ManagerMessage m;
  m.kind = static_cast<ManagerKind>(bytes[3]);
  m.command = Get16(bytes + 4);
  m.driverId = Get16(bytes + 6);
  m.address = (static_cast<std::uint32_t>(Get16(bytes + 8)) << 16) | Get16(bytes + 10);
  m.port = Get16(bytes + 12);
  m.status = Get16(bytes + 14);
  m.payload.assign(bytes + kManagerHeaderSize, bytes + kManagerHeaderSize + payload);
  if (message) *message = std::move(m);
  if (consumed) *consumed = kManagerHeaderSize + payload;
  return ManagerDecode::Complete;
}

std::vector<std::uint8_t> EncodePortQuery() {
  std::vector<std::uint8_t> out = {'Q', 'M', kVersion, kQueryKind};
  Put16(out, kPortQueryMessage);
  Put16(out, 1);
  return out;
}

std::vector<std::uint8_t> EncodePortReply(int tcpPort) {
  std::vector<std::uint8_t> out = {'Q', 'M', kVersion, kReplyKind};
  Put16(out, kPortReplyMessage);
  Put16(out, static_cast<std::uint16_t>(tcpPort));
  return out;
}

bool IsPortQuery(const std::uint8_t* bytes, std::size_t length) {
  // The length test comes first and keeps the reads inside the buffer. The last two bytes are not
  // compared.
  return length == kManagerQuerySize && bytes[0] == 'Q' && bytes[1] == 'M' && bytes[2] == kVersion &&
         bytes[3] == kQueryKind && Get16(bytes + 4) == kPortQueryMessage;
}

int DecodePortReply(const std::uint8_t* bytes, std::size_t length) {
  if (length != kManagerQuerySize || bytes[0] != 'Q' || bytes[1] != 'M' || bytes[2] != kVersion ||
      bytes[3] != kReplyKind || Get16(bytes + 4) != kPortReplyMessage) {
    return -1;
  }
  int port = Get16(bytes + 6);
  // Port 0 counts as no answer.
  return port > 0 ? port : -1;
}

}  // namespace comm::io
