#include "comm/io/manager_stream.h"

#include "comm/io/reply_wait.h"

namespace comm::io {

int ManagerStream::Read(ByteLink& link, int timeoutMs, ManagerMessage* message) {
  ReplyWait wait(timeoutMs, link.CharacterMicros());
  for (;;) {
    std::size_t consumed = 0;
    switch (DecodeManagerMessage(m_pending.data(), m_pending.size(), message, &consumed)) {
      case ManagerDecode::Complete:
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(consumed));
        return 1;
      case ManagerDecode::Invalid:
        m_pending.clear();
        return -1;
      case ManagerDecode::Incomplete:
        break;
    }
    // The manager is reached over a socket, which has no line speed: a
    // message on its way at the deadline gets the one gap; its bytes stay
    // pending for the next read.
    const int waitMs = wait.NextReadMs(m_pending.empty() ? 0 : 1);
    if (waitMs < 0) return 0;
    std::uint8_t chunk[2048];
    int n = link.Receive(chunk, sizeof chunk, waitMs);
    if (n < 0) return -1;
    if (n == 0) continue;
    m_pending.insert(m_pending.end(), chunk, chunk + n);
  }
}

bool ManagerStream::HasBuffered() const {
  if (m_pending.empty()) return false;
  return DecodeManagerMessage(m_pending.data(), m_pending.size(), nullptr, nullptr) !=
         ManagerDecode::Incomplete;
}

int ManagerStream::Write(ByteLink& link, const ManagerMessage& message) {
  std::vector<std::uint8_t> bytes = EncodeManagerMessage(message);
  if (bytes.empty()) return -1;
  int n = link.Send(bytes.data(), bytes.size());
  return n == static_cast<int>(bytes.size()) ? n : -1;
}

}  // namespace comm::io
