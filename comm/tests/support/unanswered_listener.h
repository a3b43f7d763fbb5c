// An address on 127.0.0.1 that takes no connection and refuses none: a
// listener with room for no connection whose queue is already full, so the
// kernel drops every further connect's first packet and the connect waits,
// as one to a device that is switched off does.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "comm/tests/support/loopback_listener.h"

namespace commtest {

class UnansweredListener {
 public:
  UnansweredListener() : m_listener(0) {
    // Backlog 0 holds one connection; a second makes certain it is full.
    for (int i = 0; i < 2; ++i) {
      const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(static_cast<std::uint16_t>(m_listener.Port()));
      connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
      m_fillers.push_back(fd);
    }
    usleep(50000);  // the fillers' handshakes done
  }
  ~UnansweredListener() {
    for (const int fd : m_fillers) close(fd);
  }
  UnansweredListener(const UnansweredListener&) = delete;
  UnansweredListener& operator=(const UnansweredListener&) = delete;

  int Port() const { return m_listener.Port(); }

 private:
  LoopbackListener m_listener;
  std::vector<int> m_fillers;
};

}  // namespace commtest
