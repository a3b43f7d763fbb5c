// Reading manager messages off a stream link, keeping the bytes of a
// message that has only partly arrived.
#pragma once

#include <cstdint>
#include <vector>

#include "comm/io/byte_link.h"
#include "comm/io/manager_protocol.h"

namespace comm::io {

class ManagerStream {
 public:
  // 1 with *message, 0 when none arrived within timeoutMs, -1 when the link
  // failed or the peer sent something that is not a manager message.
  int Read(ByteLink& link, int timeoutMs, ManagerMessage* message);
  // Bytes sent or -1.
  static int Write(ByteLink& link, const ManagerMessage& message);
  // True when a whole message (or bytes that cannot start one) already sits
  // in the buffer: the socket may then be drained while a message still waits.
  bool HasBuffered() const;

 private:
  std::vector<std::uint8_t> m_pending;
};

}  // namespace comm::io
