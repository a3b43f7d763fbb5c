// Controllers' Modbus TCP ports on 127.0.0.1, served by a thread of their
// own: each connection is taken, and its slot read either answered with
// the controller's eight slot words or (silent) never answered, as a
// controller that hangs after the connect does. Counts the connections
// open at the same time.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"

namespace commtest {

class SlotControllers {
 public:
  // words: the 16 data bytes a read answers with; empty: never answer.
  explicit SlotControllers(std::vector<std::uint8_t> words)
      : m_listener(1024), m_words(std::move(words)), m_thread([this] { Serve(); }) {}
  ~SlotControllers() {
    m_stop = true;
    m_thread.join();
    for (int fd : m_open) close(fd);
  }
  int Port() const { return m_listener.Port(); }
  int MostOpen() const { return m_most; }
  int Accepted() const { return m_accepted; }
  std::vector<std::vector<std::uint8_t>> Requests() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
  }

 private:
  void Serve() {
    while (!m_stop) {
      std::vector<pollfd> fds{{m_listener.Fd(), POLLIN, 0}};
      for (int fd : m_open) fds.push_back({fd, POLLIN, 0});
      if (poll(fds.data(), fds.size(), 10) <= 0) continue;
      // Closes first: a client closes one connection before it opens the next.
      for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        std::uint8_t request[64];
        const ssize_t n = recv(fds[i].fd, request, sizeof request, 0);
        if (n <= 0) {
          Close(fds[i].fd);
          continue;
        }
        {
          std::lock_guard<std::mutex> guard(m_lock);
          m_requests.emplace_back(request, request + n);
        }
        if (m_words.empty() || n < 12) continue;
        // MBAP: the request's transaction and protocol, length 19, its unit;
        // then function 3, 16 bytes, the words.
        std::vector<std::uint8_t> reply{request[0], request[1], 0, 0, 0, 19, request[6], 3, 16};
        reply.insert(reply.end(), m_words.begin(), m_words.end());
        send(fds[i].fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
      if (fds[0].revents & POLLIN) {
        const int fd = accept(m_listener.Fd(), nullptr, nullptr);
        if (fd >= 0) {
          m_open.push_back(fd);
          ++m_accepted;
          m_most = std::max(m_most.load(), static_cast<int>(m_open.size()));
        }
      }
    }
  }
  void Close(int fd) {
    close(fd);
    m_open.erase(std::find(m_open.begin(), m_open.end(), fd));
  }

  LoopbackListener m_listener;
  std::vector<std::uint8_t> m_words;
  std::vector<int> m_open;
  std::atomic<int> m_most{0};
  std::atomic<int> m_accepted{0};
  std::atomic<bool> m_stop{false};
  std::mutex m_lock;
  std::vector<std::vector<std::uint8_t>> m_requests;
  std::thread m_thread;
};

}  // namespace commtest
