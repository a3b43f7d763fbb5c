// The local protocol between the programs and the communication manager.
//
// Port query (unix stream socket): the client sends the 8-byte query
// "QM" 01 10 04C8 0001, the manager answers "QM" 01 11 04C9 <TCP port u16>.
// Relay (TCP on 127.0.0.1 and that port): messages of an 18-byte header
// and a payload, every number big-endian:
//   0 "QM"  2 version 1  3 kind  4 command  6 driver id  8 target address
//   12 target port  14 status  16 payload length (<= 1500)  18 payload
// kind 1 send (client -> manager): relay the payload to the target;
// kind 2 status (manager -> client): 0x100 delivered, else a failure code;
// kind 3 data (manager -> client): a frame that came back from the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace comm::io {

inline constexpr std::size_t kManagerHeaderSize = 18;
inline constexpr std::size_t kManagerMaxPayload = 1500;
inline constexpr std::size_t kManagerQuerySize = 8;
inline constexpr std::uint16_t kPortQueryMessage = 0x04C8;
inline constexpr std::uint16_t kPortReplyMessage = 0x04C9;

enum class ManagerKind : std::uint8_t { Send = 1, Status = 2, Data = 3 };

enum ManagerStatus : std::uint16_t {
  kManagerDelivered = 0x100,
  kManagerUnknownDriver = 0x201,
  kManagerTargetRefused = 0x202,
  kManagerSendFailed = 0x203,
  kManagerBadMessage = 0x204,
};

struct ManagerMessage {
  ManagerKind kind = ManagerKind::Send;
  std::uint16_t command = 0;
  std::uint16_t driverId = 0;
  std::uint32_t address = 0;  // IPv4 number, host order in memory
  std::uint16_t port = 0;
  std::uint16_t status = 0;
  std::vector<std::uint8_t> payload;
};

// Empty when the payload is too long.
std::vector<std::uint8_t> EncodeManagerMessage(const ManagerMessage& message);

enum class ManagerDecode { Complete, Incomplete, Invalid };
// Decodes the first message of a stream buffer; *consumed its length.
ManagerDecode DecodeManagerMessage(const std::uint8_t* bytes, std::size_t length,
                                   ManagerMessage* message, std::size_t* consumed);

std::vector<std::uint8_t> EncodePortQuery();
std::vector<std::uint8_t> EncodePortReply(int tcpPort);
bool IsPortQuery(const std::uint8_t* bytes, std::size_t length);
// The port of a reply, -1 when the bytes are not one.
int DecodePortReply(const std::uint8_t* bytes, std::size_t length);

}  // namespace comm::io
